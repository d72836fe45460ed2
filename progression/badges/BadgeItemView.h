#pragma once

#include "board/badges/IBadgeItemViewFactory.h"
#include "core/data/badges/WorldBadge.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>

namespace Engine
{
class ShineEffect;
namespace UI
{
class Image;
}
} // namespace Engine

namespace Zoravel::Badge
{

struct BadgeDataSet;

// The icon of one held badge tier: the tier's background and foreground art, the foreground
// shining above the first tier. Made for no badge it draws nothing.
class BadgeItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlBadgeItem";

    // Also the factory the world selector and the celebration know by its interface.
    class Factory final : public Di::Factory<BadgeItemView, const WorldBadge*>, public Views::IBadgeItemViewFactory
    {
    public:
        Engine::GameObject& Create(const WorldBadge* badge) override;
    };

    struct Services
    {
        const BadgeDataSet& badges;
    };
    using InjectConstruct = Di::Deps<const BadgeDataSet&>;
    void Construct(Services services, const WorldBadge* badge);

    // Set by the template.
    Engine::Ref<Engine::UI::Image> BackgroundImage;
    Engine::Ref<Engine::UI::Image> ForegroundImage;
    Engine::Ref<Engine::ShineEffect> Shine;

    void SetForegroundImageEnabled(bool enabled);
    const std::optional<WorldBadge>& badge() const { return badge_; }

protected:
    void Start() override;

private:
    std::optional<Services> services_;
    std::optional<WorldBadge> badge_;
    bool showForeground_ = true;
};

} // namespace Zoravel::Badge
