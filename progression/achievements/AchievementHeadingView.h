/*
 * Declares a heading component that its Factory creates for one refresh kind. The injected
 * services and that kind arrive together through Construct, the template supplies the widgets, and
 * Start and Update then keep the texts current. ShowSeparator may be called from outside at any
 * time, as it depends on the separator reference alone.
 */
#pragma once

#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "progression/achievements/AchievementEnums.h"

#include <optional>

namespace Engine
{
class GameObject;
namespace UI
{
class Text;
}
} // namespace Engine

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::Util
{
class ITimeProvider;
}

namespace Kestrix::Achievement
{

class IAchievementTracker;

// A section's heading: its name and, for quests, the time to the next refresh, read again every
// minute of game time.
class AchievementHeadingView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/Achievements/pnlAchievementHeading";
    static constexpr float ResetRefreshIntervalInSeconds = 60.0f;

    class Factory : public Di::Factory<AchievementHeadingView, AchievementRefresh>
    {
    };

    // Holds references only, so the three services have to outlive the heading.
    struct Services
    {
        IAchievementTracker& tracker;
        const Localization::ILocalizedTextProvider& text;
        Util::ITimeProvider& time;
    };
    using InjectConstruct =
        Di::Deps<IAchievementTracker&, const Localization::ILocalizedTextProvider&, Util::ITimeProvider&>;
    void Construct(Services services, AchievementRefresh refresh);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> nameLabel;
    Engine::Ref<Engine::UI::Text> resetLabel;
    Engine::Ref<Engine::UI::Text> resetTime;
    Engine::Ref<Engine::GameObject> separator;

    void ShowSeparator(bool show);
    AchievementRefresh refresh() const { return refresh_; }

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateResetTime();

    // Empty until Construct runs. The optional lets the component exist before its services do,
    // since a struct of references cannot be default-constructed.
    std::optional<Services> services_;
    AchievementRefresh refresh_ = AchievementRefresh::Daily;
    // Game time of the last countdown reading, in seconds; it stays 0 for a section that never
    // refreshes.
    float lastUpdate_ = 0.0f;
};

} // namespace Kestrix::Achievement
