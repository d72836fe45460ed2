/*
 * Runs the loading screen as one coroutine. Start fetches the loader before launching it, because
 * the coroutine uses the loader from its first line. It then waits frame by frame on each bundle
 * and on the game data, moving the bar, and finally requests the next scene.
 */
#include "composition/loading/BootstrapView.h"

#include "board/worlds/AssetBundleLoader.h"
#include "core/data/GameData.h"
#include "platform/async/Routine.h"
#include "platform/async/Yield.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"

#include <exception>
#include <memory>

namespace Zoravel::Views
{

std::vector<std::string> BootstrapView::BundlesToLoad(const Game::AssetBundleLoader& loader)
{
    // The game data's bundle must be in this list, as the preload that follows reads from it.
    return {"splash-main", "splash." + loader.QualityLevel(), GameDataBundle};
}

void BootstrapView::Start()
{
    loader_ = &Game::AssetBundleLoader::Instance();
    StartCoroutine(LoadAsync());
}

Async::Routine BootstrapView::LoadAsync()
{
    const std::vector<std::string> bundles = BundlesToLoad(*loader_);
    const std::vector<std::string> assets = {GameDataPath};
    // Three bundles and one asset give 0.25 each; with one item finished and the second half
    // loaded, the bar stands at 0.375.
    const float share = 1.0f / static_cast<float>(bundles.size() + assets.size());
    int finished = 0;

    for (const std::string& bundle : bundles)
    {
        auto request = loader_->LoadBundleAsync(bundle);
        while (!request->isDone())
        {
            ShowProgress(share * static_cast<float>(finished) + share * request->progress());
            co_await Async::NextFrame{};
        }
        ++finished;
    }
    for (const std::string& asset : assets)
    {
        std::shared_ptr<Engine::AsyncOperation> request;
        try
        {
            request = loader_->PreloadAssetAsync<Data::GameData>(asset, GameDataBundle);
        }
        catch (const std::exception& e)
        {
            // No retry and no message here: the project container reports the missing asset.
            Engine::Debug::LogException(e);
        }
        // After a failed preload the request is null: the wait is skipped, yet the item still
        // counts and the next scene still opens.
        while (request && !request->isDone())
        {
            ShowProgress(share * static_cast<float>(finished) + share * request->progress());
            co_await Async::NextFrame{};
        }
        ++finished;
    }
    // The loops draw only while an item is unfinished, so the full bar needs its own call.
    ShowProgress(1.0f);
    runtime().scenes().LoadSceneAsync(NextScene);
}

void BootstrapView::ShowProgress(float progress)
{
    if (auto* bar = ProgressBar.Get())
        bar->SetFillAmount(progress);
}

} // namespace Zoravel::Views
