#pragma once

#include "core/save/record/ISaveManager.h"
#include "core/views/AbstractQueuedView.h"
#include "platform/di/IInjectable.h"
#include "platform/engine/Ref.h"
#include "progression/achievements/AchievementAllCompleteView.h"
#include "progression/achievements/AchievementHeadingView.h"
#include "progression/achievements/AchievementItemView.h"
#include "progression/achievements/IAchievementView.h"

#include <optional>
#include <vector>

namespace Engine
{
class Transform;
}

namespace Kestrix::SaveData
{
class AchievementState;
class ISaveManager;
} // namespace Kestrix::SaveData

namespace Kestrix::Achievement
{

class AchievementSet;

// The achievement list: daily quests, weekly quests and one-off achievements, each a heading with
// its countdown, then the rows waiting to be claimed, then the active ones, or a footer when the
// section has nothing of this world to show. Rebuilt from scratch after every change.
class AchievementView final : public Views::AbstractQueuedView,
                              public IAchievementView,
                              public Di::IInjectable
{
public:
    struct Services
    {
        Views::AbstractView::Services view;
        AchievementItemView::Factory& items;
        AchievementHeadingView::Factory& headings;
        AchievementAllCompleteView::Factory& footers;
        SaveData::Record::ISaveManager<SaveData::AchievementState>& saveData;
        const AchievementSet& set;
        SaveData::ISaveManager& playerData;
    };
    using InjectConstruct = Di::Deps<Views::ISharedOverlayView&, Views::AudioClips&,
                                     Views::IViewDisplayManager&, AchievementItemView::Factory&,
                                     AchievementHeadingView::Factory&, AchievementAllCompleteView::Factory&,
                                     SaveData::Record::ISaveManager<SaveData::AchievementState>&,
                                     const AchievementSet&, SaveData::ISaveManager&>;
    void Construct(Services services);

    // Set by the scene: the rows go under it.
    Engine::Ref<Engine::Transform> content;

    // Clears the list and fills it again.
    void Refresh() override;
    void PrepareAchievementContent();

protected:
    void Start() override;

private:
    void InjectFrom(Di::Container& container, Di::Detail::ResolveStack& stack) override;
    void PrepareSection(AchievementRefresh refresh);

    std::optional<Services> services_;
    bool prepared_ = false;
};

} // namespace Kestrix::Achievement
