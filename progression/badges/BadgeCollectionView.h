#pragma once

#include "board/badges/IBadgeCollectionView.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "progression/badges/BadgeCollectionItemView.h"

#include <optional>

namespace Engine
{
class Transform;
namespace UI
{
class Button;
}
} // namespace Engine

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IServerSettings;
}

namespace Zoravel::Badge
{

struct BadgeDataSet;
struct WorldBadgeData;

// The badge collection: a row per world with a held badge (the first held of that world), then an
// empty row for each badge of an available world that holds none yet. Rebuilt every time it opens.
class BadgeCollectionView final : public Kestrix::Views::AbstractQueuedView,
                                  public Views::IBadgeCollectionView,
                                  public Di::IInjectable
{
public:
    struct Services
    {
        Kestrix::Views::AbstractView::Services view;
        BadgeCollectionItemView::Factory& rows;
        Kestrix::SaveData::ISaveManager& saveManager;
        const Kestrix::Localization::ILocalizedTextProvider& texts;
        const Kestrix::Util::IServerSettings& remote;
        const BadgeDataSet& badges;
    };
    using InjectConstruct =
        Di::Deps<Kestrix::Views::ISharedOverlayView&, Kestrix::Views::AudioClips&, Kestrix::Views::IViewDisplayManager&,
                 BadgeCollectionItemView::Factory&, Kestrix::SaveData::ISaveManager&,
                 const Kestrix::Localization::ILocalizedTextProvider&, const Kestrix::Util::IServerSettings&,
                 const BadgeDataSet&>;
    void Construct(Services services);

    // Set by the scene.
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::Transform> content;

    void Show() override { AbstractQueuedView::Show(); }
    void Refresh();
    // The held tier's requirement level, the next tier's (the held one's again at the last tier)
    // and the badge of that next tier.
    static void GetBadgeTargets(const WorldBadge& badge, const WorldBadgeData& data, int& lastBadgeTarget,
                                int& nextBadgeTarget, std::optional<WorldBadge>& nextBadge);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    const WorldBadgeData* DataOf(Game::WorldId world, WorldBadgeType type) const;

    std::optional<Services> services_;
    bool started_ = false;
    Engine::ScopedConnection close_;
};

} // namespace Zoravel::Badge
