#pragma once

#include "board/badges/IBadgeItemViewFactory.h"
#include "core/data/badges/WorldBadge.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
class Transform;
namespace UI
{
class Text;
}
} // namespace Engine

namespace Kestrix::Views
{
class LabelledProgressBar;
}

namespace Zoravel::Badge
{

// One row of the badge collection: the badge's name, the animals discovered against the badge's
// target (or its completed mark), the progress towards the next tier with that tier's small icon,
// and the held badge's icon.
class BadgeCollectionItemView final : public Engine::Behaviour
{
public:
    static constexpr const char* TemplatePath = "Prefabs/pnlBadgeCollectionItem";
    static constexpr float NextBadgeIconScale = 1.0f / 3.0f;

    class Factory final : public Di::Factory<BadgeCollectionItemView, const WorldBadge*>
    {
    };

    struct Services
    {
        Views::IBadgeItemViewFactory& badgeViews;
    };
    using InjectConstruct = Di::Deps<Views::IBadgeItemViewFactory&>;
    void Construct(Services services, const WorldBadge* badge);

    // Set by the template.
    Engine::Ref<Engine::UI::Text> Title;
    Engine::Ref<Engine::GameObject> Score; // holds the score text
    Engine::Ref<Engine::GameObject> Complete;
    Engine::Ref<Engine::Transform> parent;
    Engine::Ref<Kestrix::Views::LabelledProgressBar> nextBadgeProgress;
    Engine::Ref<Engine::Transform> nextBadgeParent;

    void SetTitle(const std::string& title);
    void SetScore(int score, int max, int lastBadgeTarget, int nextBadgeTarget, const std::optional<WorldBadge>& nextBadge,
                  bool isActive);
    void SetNextBadgeProgress(int score, int lastBadgeTarget, int nextBadgeTarget,
                              const std::optional<WorldBadge>& nextBadge);

    const std::optional<WorldBadge>& badge() const { return badge_; }

protected:
    void Start() override;

private:
    void SetScoreText(int score, int max);
    void ShowProgress(bool shown);

    std::optional<Services> services_;
    std::optional<WorldBadge> badge_;
};

} // namespace Zoravel::Badge
