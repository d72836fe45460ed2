/*
 * Prepares a runtime for the game before a scene is loaded: first the asset readers, then the
 * sorting layers, the templates and the view content, and last the scenes. Scenes are handed over
 * as builder functions with a path and an index, so registering one does not build it. Plain data
 * types share one JSON reader template, while game, world and board data register their own.
 */
#include "scenes/SceneRegistry.h"

#include "core/data/DailyBonusSettings.h"
#include "board/grid/BoardDataLoaders.h"
#include "board/hud/LayerNames.h"
#include "core/analytics/AdjustEventTypes.h"
#include "core/data/GameData.h"
#include "core/data/badges/BadgeDataSet.h"
#include "core/data/worlds/WorldDataLoaders.h"
#include "monetisation/ads/AdEventNameOverride.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/json/Serializer.h"
#include "platform/render/Graphics.h"
#include "progression/achievements/AchievementData.h"
#include "scenes/LoadingScene.h"
#include "scenes/MainScene.h"
#include "scenes/Templates.h"
#include "scenes/ViewContent.h"
#include "scenes/WorldChooserScene.h"
#include "services/prompts/UserPromptSettings.h"

#include <memory>
#include <stdexcept>

namespace Zoravel::Scenes
{

namespace
{
// A data asset in the plain JSON form; a file that does not read is an error naming why.
template <class T>
void RegisterJsonAsset(Engine::AssetLoaders& loaders)
{
    // Readers are told apart by the type as well as the extension, which lets all the types below
    // use "json".
    loaders.Register<T>("json",
                        [](const std::string& text)
                        {
                            Json::ReadResult<T> read = Json::Read<T>(text);
                            // A missing value has two causes: a read that failed, which brings its
                            // own message, and one that did not fail but found nothing, reported
                            // as an empty file. Throwing here also keeps the next line from
                            // dereferencing an empty result.
                            if (!read.value)
                                throw std::runtime_error(read.Failed() ? read.error : "the file is empty");
                            return std::make_shared<T>(std::move(*read.value));
                        });
}
} // namespace

void RegisterGameContent(Engine::Runtime& runtime)
{
    Data::RegisterGameDataLoader(runtime.loaders());
    Data::RegisterWorldDataLoaders(runtime.loaders());
    Game::RegisterBoardDataLoaders(runtime.loaders());
    RegisterJsonAsset<Badge::BadgeDataSet>(runtime.loaders());
    RegisterJsonAsset<Kestrix::Achievement::AchievementSet>(runtime.loaders());
    RegisterJsonAsset<Kestrix::Analytics::AttributionEventTokens>(runtime.loaders());
    RegisterJsonAsset<Kestrix::Util::Ads::Mediation::AdEventNameOverride>(runtime.loaders());
    RegisterJsonAsset<Kestrix::Data::UserPromptSettings>(runtime.loaders());
    RegisterJsonAsset<Kestrix::Data::DailyBonusSettings>(runtime.loaders());

    // Board art behind the default layer, tiles in front of it, a dragged tile over them all.
    runtime.module<Engine::Graphics>().sortingLayers().SetLayers({Game::LayerNames::Background, "Default",
                                                  Game::LayerNames::Animals, Game::LayerNames::Foreground,
                                                  "PopupUI"});

    RegisterTemplates(runtime.resources());
    RegisterViewContent(runtime);

    Engine::SceneManager& scenes = runtime.scenes();
    // The number is the build index a scene can be loaded by, and 0 is the loading scene. The main
    // scene's index comes from its header, so a change there must stay clear of the 0 and 1
    // written here.
    scenes.Register("Scenes/Loading", 0, BuildLoadingScene);
    scenes.Register("Scenes/WorldChooser", 1, BuildWorldChooserScene);
    scenes.Register("Scenes/Main", MainSceneBuildIndex, BuildMainScene);
}

} // namespace Zoravel::Scenes
