#pragma once

#include "core/data/worlds/AnimalAccessoryData.h"
#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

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

// One animal of the journal's strip: its picture, a dark mask of the same picture and the
// accessory it wears. The share card takes its figure from the same pool, so it lives with the
// board.
class AnimalBrowserItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlAnimalBrowserItem";
    static constexpr const char* Group = "AnimalBrowserItems";
    static constexpr int PoolSize = 42;

    class Pool final : public Di::Pool<AnimalBrowserItemView, const Data::AnimalData&>
    {
    };

    static void BuildTemplate(Engine::GameObject& root);

    // Set by the template.
    Engine::Ref<Engine::UI::Image> AnimalImage;
    Engine::Ref<Engine::UI::Image> DimmerMask;
    Engine::Ref<Engine::UI::Image> AccessoryImage;
    // The animal's 0-based level.
    int AnimalIndex = 0;

    // The pool hands a cell out through here.
    void OnSpawned(const Data::AnimalData& animal) { Init(animal); }
    // The animal's picture on both images at half its size times its scaling factor; dimmed.
    void Init(const Data::AnimalData& animal);
    // Grey or white animal and accessory, their transparency kept.
    void SetDimmer(bool isDimmed);
    void SetAccessory(const Data::AnimalAccessoryData::AccessoryTransform& placement,
                      const Data::AccessoryData& accessory);
    void ClearAccessory();
    bool dimmed() const { return dimmed_; }

private:
    bool dimmed_ = false;
};

} // namespace Zoravel::Views
