/*
 * Runs the game headless on a scripted ad network and follows one rewarded advert from load to the
 * analytics file. Start builds the game in a temporary folder, StepUntil advances it frame by
 * frame until a condition holds, and the test then talks to it through the project container's
 * mediator and signal bus. Results are read from two sides: the signals answered in memory and the
 * events written to disk. Start has to come first, and the container has to exist before the
 * mediator or the bus is used.
 */
#include "app/GameHost.h"

#include "core/util/ads/AdSignals.h"
#include "monetisation/ads/AdMediator.h"
#include "platform/di/Container.h"
#include "platform/di/ProjectContext.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/services/ads/AdNetworkScript.h"
#include "platform/testing/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Zoravel::App
{
namespace
{

using Kestrix::Util::Ads::AdPlacementType;
using Kestrix::Util::Ads::Mediation::AdMediator;
using Kestrix::Util::Ads::Mediation::AdSignals;
using Kestrix::Util::Ads::Mediation::AdType;
using ::testing::IsSupersetOf;

// The game run headless on a scripted ad network, stepped frame by frame.
class AdvertsPlayTest : public ::testing::Test
{
protected:
    void Start(const char* script)
    {
        LaunchOptions options;
        options.dataDir = folder.path();
        options.agreePrivacy = true;
        options.adNetwork = Services::AdNetworkScript::Parse(script);
        game = std::make_unique<GameHost>(options, KX_ASSETS_DIR);
    }

    // The condition is tested before each step, so one that already holds costs no frame, while
    // one that turns true on the very last step still returns false. It isn't called while the
    // project container is null, so it may use Mediator() freely. The default 3000 frames are 50
    // seconds of game time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 3000)
    {
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (game->projectContext().container() != nullptr && condition())
                return true;
            game->runtime().Step(1.0 / 60.0);
        }
        return false;
    }

    // Dereferences the container unchecked, so call it inside a StepUntil condition or after one
    // has succeeded.
    AdMediator& Mediator() const { return game->projectContext().container()->Resolve<AdMediator>(); }
    Di::SignalBus& Signals() const { return *game->projectContext().container()->signals(); }

    // The analytics events written so far, with their parameters as a map.
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> Events() const
    {
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
        // The whole file is read again on each call, so polling sees newly written lines. A file
        // that can't be opened gives an empty list.
        std::ifstream in(folder.path() / "services" / "analytics" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
        {
            const auto json = nlohmann::json::parse(line);
            if (!json.contains("event"))
                continue;
            std::map<std::string, std::string> parameters;
            // Parameters are stored as an array of name and value pairs, both strings; a repeated
            // name keeps its last value.
            for (const auto& pair : json["parameters"])
                parameters[pair[0].get<std::string>()] = pair[1].get<std::string>();
            events.emplace_back(json["event"].get<std::string>(), std::move(parameters));
        }
        return events;
    }
    bool HasEvent(const std::string& name) const
    {
        const std::vector<std::string> names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& [name, parameters] : Events())
            names.push_back(name);
        return names;
    }

    // Declared before the game so that it is destroyed after it: the game's data folder outlives
    // the game.
    Engine::Testing::TempFolder folder;
    std::unique_ptr<GameHost> game;
};

TEST_F(AdvertsPlayTest, AfterConsentBothUnitsLoadARewardedShowAnswersTwiceAndAPauseReportsEachUnit)
{
    Start(R"({"startFrames": 10, "default": {"loadFrames": 20, "showFrames": 60},
              "rewarded": {"shows": [{"outcome": "complete", "closeAfterFrames": 30}]}})");
    ASSERT_TRUE(StepUntil([&] { return Mediator().AdAvailable(AdType::Interstitial) && Mediator().AdAvailable(AdType::Rewarded); }))
        << "both units load after consent";
    EXPECT_EQ(Mediator().GetInstances().size(), 2u);
    EXPECT_FALSE(Mediator().AdAvailable(AdType::Banner)) << "the game runs no banner unit";

    std::vector<AdSignals::VideoCompleted> answers;
    // Subscribed before the request is fired so that no answer is missed. Declared after the
    // vector its handler fills, it is also destroyed before that vector.
    Engine::ScopedConnection listening = Signals().Subscribe<AdSignals::VideoCompleted>(
        [&](const AdSignals::VideoCompleted& answer) { answers.push_back(answer); });
    Signals().Fire(AdSignals::ShowRewardedVideo{AdPlacementType::DoubleCurrencyRate});
    ASSERT_TRUE(StepUntil([&] { return answers.size() >= 2; }, 600));
    EXPECT_EQ(answers[0].type, AdPlacementType::DoubleCurrencyRate);
    EXPECT_TRUE(answers[0].grantReward);
    // The second answer carries neither reward nor error, so a listener has to check grantReward
    // and not count answers.
    EXPECT_FALSE(answers[1].grantReward);
    EXPECT_EQ(answers[1].error, Kestrix::Util::Ads::Mediation::AdErrorState::None);
    // The file is polled because the events may be written some frames after the signals.
    ASSERT_TRUE(StepUntil([&] { return HasEvent("Rewarded_Completed"); }, 120))
        << "the advert's events reach the analytics file";
    EXPECT_THAT(EventNames(), IsSupersetOf({"Rewarded_Impression", "Rewarded_Reward", "Rewarded_Completed"}));
    for (const auto& [name, parameters] : Events())
        if (name == "Rewarded_Reward")
        {
            EXPECT_EQ(parameters.at("type"), "DoubleCurrencyRate");
            EXPECT_EQ(parameters.at("mediation_class"), "LocalNetwork");
        }

    // Ten seconds later the app goes to the background.
    for (int frame = 0; frame < 600; ++frame)
        game->runtime().Step(1.0 / 60.0);
    game->runtime().SetPaused(true);
    game->runtime().SetPaused(false);
    ASSERT_TRUE(StepUntil([&] { return HasEvent("AdStat_Performance_Rewarded_Standard"); }, 120));
    std::map<std::string, std::map<std::string, std::string>> stats;
    for (const auto& [name, parameters] : Events())
        if (name.starts_with("AdStat_Performance_"))
            stats[name] = parameters;
    ASSERT_EQ(stats.size(), 2u);
    const auto& rewarded = stats.at("AdStat_Performance_Rewarded_Standard");
    EXPECT_EQ(rewarded.at("shown"), "1");
    EXPECT_EQ(rewarded.at("completed"), "1");
    EXPECT_EQ(rewarded.at("loaded"), "2") << "the first fill and the one after the close";
    const auto& interstitial = stats.at("AdStat_Performance_Interstitial_Standard");
    EXPECT_EQ(interstitial.at("loaded"), "1");
    EXPECT_EQ(interstitial.at("session_id"), rewarded.at("session_id")) << "one report";
}

} // namespace
} // namespace Zoravel::App
