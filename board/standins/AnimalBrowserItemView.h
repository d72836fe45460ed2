#pragma once

#include "core/data/worlds/AnimalAccessoryData.h"
#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <string>

namespace Engine::UI
{
class Image;
}

namespace Zoravel::Data
{
struct AccessoryData;
struct AnimalData;
} // namespace Zoravel::Data

namespace Zoravel::Views
{

// The journal's animal figure until the journal lands: the animal's picture with the accessory
// it wears. The share card takes one from the pool per share.
class AnimalBrowserItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/AnimalBrowserItem";
    static constexpr const char* Group = "AnimalBrowserItems";

    class Pool final : public Di::Pool<AnimalBrowserItemView, const Data::AnimalData&>
    {
    };

    static void BuildTemplate(Engine::GameObject& root);

    Engine::Ref<Engine::UI::Image> AnimalImage;
    Engine::Ref<Engine::UI::Image> AccessoryImage;

    void OnSpawned(const Data::AnimalData& animal);
    // Grey or white animal and accessory.
    void SetDimmer(bool isDimmed);
    void SetAccessory(const Data::AnimalAccessoryData::AccessoryTransform& placement,
                      const Data::AccessoryData& accessory);
    void ClearAccessory();
};

} // namespace Zoravel::Views
