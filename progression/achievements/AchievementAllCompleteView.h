/*
 * Declares a footer view whose single text is filled in at start from the injected text provider.
 */
#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine::UI
{
class Text;
}

namespace Kestrix::Achievement
{

// The footer of a section with nothing to show.
class AchievementAllCompleteView final : public Engine::Behaviour,
                                         public Di::Injectable<AchievementAllCompleteView>
{
public:
    static constexpr const char* TemplatePath = "Prefabs/Achievements/pnlAchievementAllComplete";

    class Factory : public Di::Factory<AchievementAllCompleteView>
    {
    };

    // Holds a reference, so the text provider must outlive the view.
    struct Services
    {
        const Localization::ILocalizedTextProvider& text;
    };
    using InjectConstruct = Di::Deps<const Localization::ILocalizedTextProvider&>;
    // Must run before Start, or the label keeps its template text. It uses emplace because a
    // struct with a reference member can't be assigned.
    void Construct(Services services) { services_.emplace(services); }

    // Set by the template.
    Engine::Ref<Engine::UI::Text> textLabel;

protected:
    void Start() override;

private:
    std::optional<Services> services_;
};

} // namespace Kestrix::Achievement
