/*
 * Measures the news feed in two stages: reading its JSON into feed data, and filling the feed
 * screen from that data. Both benchmarks take their text from HundredEntryFeed. The parse needs no
 * engine at all, while the fill first sets up a harness, a canvas, a container with the item
 * factories and the view, all outside the timing. What is timed there is one UpdateContent
 * followed by one harness step.
 */
#include "core/views/AudioClips.h"
#include "core/views/SharedOverlayView.h"
#include "core/views/IViewDisplayManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/json/Serializer.h"
#include "platform/testing/Harness.h"
#include "platform/testing/UiObjects.h"
#include "scenes/ViewContent.h"
#include "scenes/prefabs/ViewPrefabs.h"
#include "services/feed/FeedView.h"
#include "services/feed/JsonFeedData.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace
{

// A feed of 100 entries with every text part, as the remote document writes it.
std::string HundredEntryFeed()
{
    std::string json = R"({"title": "Tarnwick News", "entries": [)";
    for (int i = 0; i < 100; ++i)
    {
        json += i == 0 ? "" : ",";
        // Days run from 1 to 28, which exist in every month, and are padded to two digits: entry 8
        // gives "09", entry 9 gives "10", and entry 28 starts again at "01".
        json += R"({"date": "2024-03-)" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) +
                R"(T10:00:00Z", "header": "Update )" + std::to_string(i) +
                R"(", "title": "A new world to visit", "titleBackgroundColor": "#3399ff",
                "body": "The sea world is open: dive in and meet the crabs, the turtles and the whales.",
                "footer": "See you on the board", "tapUrl": "https://example.invalid/news"})";
    }
    return json + "]}";
}

} // namespace

static void BM_FeedParse100Entries(benchmark::State& state)
{
    const std::string json = HundredEntryFeed();
    for (auto _ : state)
    {
        // A new object for each pass, so nothing is left over from the last one. The time
        // therefore includes building and freeing the entries.
        Kestrix::Feed::JsonFeedData feed;
        std::string error;
        // A failed read marks the run as an error, so no time is reported for a parse that did not
        // work.
        if (!Json::ReadInto(json, feed, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(feed.entries.data());
    }
}
BENCHMARK(BM_FeedParse100Entries)->Unit(benchmark::kMicrosecond);

// The display queue is not measured here.
class NoDisplayQueue final : public Kestrix::Views::IViewDisplayManager
{
public:
    void Show(Kestrix::Views::IAbstractView&) override {}
    void Hide(Kestrix::Views::IAbstractView&) override {}
    void Close(Kestrix::Views::IAbstractView&) override {}
    void Remove(Kestrix::Views::IAbstractView&) override {}
    // These two return references and there is no view to hand out, so a call ends in an
    // exception.
    Kestrix::Views::IPopupDialogView& NewPopupView() override { throw std::logic_error("no popups here"); }
    Kestrix::Views::IUserPromptDialogView& NewUserPromptView() override { throw std::logic_error("no prompts here"); }
    bool NothingDisplayed() const override { return true; }
    std::string ActiveViewName() const override { return {}; }
};

// The feed screen of the scenes, filled with the 100 entries (five items each and a separator
// between two), the previous fill destroyed at the end of each frame.
static void BM_FeedFill100Entries(benchmark::State& state)
{
    // Declared before the container and the view's helpers, so it is destroyed after them.
    Engine::Testing::Harness harness;
    // Comes before the bindings below, which name their items by template path alone.
    Zoravel::Scenes::RegisterViewContent(harness.runtime());
    harness.RegisterScene("Main", 0, [](Engine::Scene& scene) { Engine::Testing::CreateCanvas(scene, "CameraCanvas"); });
    harness.LoadScene(0);
    Engine::Scene& scene = harness.activeScene();
    Di::Container container;
    container.AttachScene(harness.runtime(), &scene);
    container.Bind<Engine::Application>().FromInstance(harness.runtime().application());
    using namespace Zoravel::Views;
    container.BindFactory<FeedTitleItemView::Factory>().FromComponentInNewPrefabResource(FeedTitleItemView::TemplatePath);
    container.BindFactory<FeedHeaderItemView::Factory>().FromComponentInNewPrefabResource(FeedHeaderItemView::TemplatePath);
    container.BindFactory<FeedBodyItemView::Factory>().FromComponentInNewPrefabResource(FeedBodyItemView::TemplatePath);
    container.BindFactory<FeedFooterItemView::Factory>().FromComponentInNewPrefabResource(FeedFooterItemView::TemplatePath);
    container.BindFactory<FeedSeparatorItemView::Factory>().FromComponentInNewPrefabResource(
        FeedSeparatorItemView::TemplatePath);
    // The generated entries have no image, but the view's Construct takes this factory all the
    // same.
    container.BindFactory<FeedImageItemView::Factory>().FromComponentInNewPrefabResource(FeedImageItemView::TemplatePath);
    container.Start();

    Engine::GameObject& canvas = *scene.Find("CameraCanvas");
    auto& overlay = canvas.CreateChild("Overlay").AddComponent<Kestrix::Views::SharedOverlayView>();
    auto& audio = scene.CreateGameObject("AudioClips").AddComponent<Kestrix::Views::AudioClips>();
    NoDisplayQueue display;
    Zoravel::Scenes::BuildFeedView(canvas);
    FeedView& view = *scene.FindComponent<FeedView>(true);
    // The view is given its dependencies by hand; the container serves only to supply the
    // factories, and must have been started before they are resolved.
    view.Construct({{overlay, audio, display}, container.Resolve<FeedTitleItemView::Factory>(),
                   container.Resolve<FeedHeaderItemView::Factory>(), container.Resolve<FeedBodyItemView::Factory>(),
                   container.Resolve<FeedFooterItemView::Factory>(),
                   container.Resolve<FeedSeparatorItemView::Factory>(), container.Resolve<FeedImageItemView::Factory>()});

    Kestrix::Feed::JsonFeedData feed;
    std::string error;
    Json::ReadInto(HundredEntryFeed(), feed, error);
    // Plain pointers obtained from feed, which has to stay alive and unchanged while the loop uses
    // them.
    const std::vector<Kestrix::Feed::IFeedEntryData*> entries = feed.Entries();
    for (auto _ : state)
    {
        // The same entries are shown each time, so every pass does a complete refill: 100 * 5
        // items and 99 separators, 599 in all.
        view.UpdateContent(entries);
        // Has to be inside the timed loop: the old items go at the end of a frame, and without a
        // step they would pile up from pass to pass.
        harness.Step();
    }
    // Ends the container while the display stub and the harness still exist; the stub is declared
    // after the container and would otherwise be destroyed before it.
    container.Dispose();
}
BENCHMARK(BM_FeedFill100Entries)->Unit(benchmark::kMillisecond);
