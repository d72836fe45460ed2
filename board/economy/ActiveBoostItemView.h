#pragma once

#include "board/economy/StackedBoost.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <limits>
#include <optional>

namespace Engine::UI
{
class Image;
class Text;
} // namespace Engine::UI

namespace Kestrix::Util
{
class ITimeProvider;
class NumberFormatter;
} // namespace Kestrix::Util

namespace Zoravel::Views
{

// A running group of the boost screen: its icon and the time until it ends ("∞" for the
// permanent upgrade), refreshed once a second of game time.
class ActiveBoostItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlActiveBoostItem";
    static constexpr int PermanentTextSize = 30;
    struct Factory final : Di::Factory<ActiveBoostItemView, Game::StackedBoost>
    {
    };

    struct Services
    {
        const Kestrix::Util::NumberFormatter& numberFormatter;
        const Kestrix::Util::ITimeProvider& time;
    };
    using InjectConstruct = Di::Deps<const Kestrix::Util::NumberFormatter&, const Kestrix::Util::ITimeProvider&>;
    void Construct(Services services, Game::StackedBoost boost);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> TimeRemainingLabel;
    Engine::Ref<Engine::UI::Image> Icon;

    const Game::StackedBoost& Boost() const { return boost_; }
    void Refresh();

protected:
    void Update() override;

private:
    std::optional<Services> services_;
    Game::StackedBoost boost_;
    // The game time of the last refresh; none yet at +infinity.
    float lastUpdate_ = std::numeric_limits<float>::infinity();
    int defaultTextSize_ = 22;
};

} // namespace Zoravel::Views
