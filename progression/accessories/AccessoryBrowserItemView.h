#pragma once

#include "platform/di/Pool.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

#include <functional>

namespace Engine::UI
{
class Button;
class Image;
class Text;
} // namespace Engine::UI

namespace Zoravel::Data
{
struct AccessoryData;
}

namespace Zoravel::Views
{

// One accessory of the journal's list: its picture, its free and owned count on a coloured
// background, and a lock while it can be neither worn nor bought. Tapping it previews it.
class AccessoryBrowserItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlAccessoryBrowserItem";
    static constexpr const char* Group = "AccessoryBrowserItems";
    static constexpr int PoolSize = 30;
    static constexpr Engine::Color LockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    class Pool final : public Di::Pool<AccessoryBrowserItemView, const Data::AccessoryData&>
    {
    };

    // Set by the template.
    Engine::Ref<Engine::UI::Image> HatImage;
    Engine::Ref<Engine::UI::Button> PreviewButton;
    Engine::Ref<Engine::UI::Image> Background;
    Engine::Ref<Engine::UI::Text> CountLabel;
    Engine::Ref<Engine::GameObject> LockImage;
    Engine::Ref<Engine::UI::Image> ShadowImage;
    Engine::Ref<Engine::UI::Image> CountBG;

    // The pool hands a cell out through here.
    void OnSpawned(const Data::AccessoryData& data) { Init(data); }
    // Drops the previous preview listener, shows the accessory's picture at scale 1, "0/0" on grey.
    void Init(const Data::AccessoryData& data);
    void SetHatScale(float scale);
    void SetCount(int free, int owned, Engine::Color background);
    void SetLocked();
    void SetUnlocked(Engine::Color background);
    void Highlight(Engine::Color background);
    // Grey for a locked cell, else the given colour.
    void Unhighlight(Engine::Color background);
    void OnPreview(std::function<void(const Data::AccessoryData&)> listener);

    const Data::AccessoryData* Data() const { return data_; }
    bool isLocked() const { return isLocked_; }

private:
    const Data::AccessoryData* data_ = nullptr;
    bool isLocked_ = false;
    Engine::ScopedConnection preview_;
};

} // namespace Zoravel::Views
