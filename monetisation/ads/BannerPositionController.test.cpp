/*
 * Checks when the banner controller asks for a show or a hide and how it moves the top bar. The
 * fixture joins a real controller to fake purchases, saves and remote settings; signals from the
 * probe's bus are written to one list and top bar calls to another, so each test can compare exact
 * sequences. Most tests clear both lists after the setup steps, because Initialize already
 * produces a hide and a raise of its own.
 */
#include "monetisation/ads/BannerPositionController.h"

#include "board/hud/ITopBarView.h"
#include "core/save/IPlayerSettings.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/TestRemoteSettings.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "monetisation/store/FakePurchases.test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Kestrix::Util::Ads
{
namespace
{

using Mediation::AdSignals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingTopBar final : public Zoravel::Views::ITopBarView
{
public:
    void LowerBannerPosition() override { journal.push_back("lower"); }
    void LowerBannerPosition(float height) override
    {
        // The cast drops the fraction, so a height of -125.0 is written as "lower -125" and
        // compares cleanly as text.
        journal.push_back("lower " + std::to_string(int(height)));
    }
    void RaiseBannerPosition() override { journal.push_back("raise"); }
    void CoinRate(float) override {}
    void CoinBalance(float) override {}
    void GemBalance(float) override {}
    void SetExperience(int, int) override {}
    void SetCurrentLevel(int) override {}

    std::vector<std::string> journal;
};


class BannerTest : public ::testing::Test
{
protected:
    // Subscribes before a test can call Initialize, so the hide or show fired from there is
    // recorded too.
    BannerTest()
    {
        bannerShows = probe.bus.Subscribe<AdSignals::ShowBanner>(
            [this](const AdSignals::ShowBanner& s)
            {
                EXPECT_EQ(s.type, AdPlacementType::TopBanner);
                heard.push_back("show");
            });
        bannerHides = probe.bus.Subscribe<AdSignals::HideBanner>([this] { heard.push_back("hide"); });
    }
    ~BannerTest() override { controller.Dispose(); }

    void Remote(bool showBanners)
    {
        remote.SetAndActivate({{"ShowBannerAds", showBanners ? "true" : "false"}});
    }
    void Reset()
    {
        heard.clear();
        topBar.journal.clear();
    }

    // Declaration order matters: the controller holds references to the members above it and is
    // destroyed before them, and the two connections go before the list their callbacks write to.
    Mediation::Testing::SceneHarness harness;
    Kestrix::Testing::TestRemoteSettings remote{harness};
    Mediation::Testing::AdSignalsProbe probe;
    Kestrix::Testing::RecordingSaveManager saves;
    RecordingTopBar topBar;
    Store::Tests::FakePurchases store;
    BannerPositionController controller{topBar, saves, store, remote.settings(), probe.bus};
    std::vector<std::string> heard;
    Engine::ScopedConnection bannerShows;
    Engine::ScopedConnection bannerHides;
};

TEST_F(BannerTest, APlayerWhoHasPaidNeverGetsAShowEvenAfterARemoteUpdate)
{
    // Marked before Initialize, since that is where the controller decides whether to listen to
    // the settings at all.
    saves.settings.MarkAsPurchased(Data::PurchaseData::Id::TinyGemPack);
    Remote(true);
    controller.Initialize();
    EXPECT_THAT(heard, ElementsAre("hide"));
    // Were the controller still subscribed, UpdateBanner would run and add a second "hide"; an
    // unchanged list shows that it is not.
    Remote(true);
    EXPECT_THAT(heard, ElementsAre("hide")) << "no longer listening to the settings";
}

TEST_F(BannerTest, TheRemoteSwitchShowsAndHidesItAndAPurchaseEndsIt)
{
    controller.Initialize();
    EXPECT_THAT(heard, ElementsAre("hide")) << "off by default";
    Remote(true);
    EXPECT_THAT(heard, ElementsAre("hide", "show"));
    EXPECT_TRUE(controller.IsBannerShowing());
    Reset();
    Remote(false);
    EXPECT_THAT(heard, ElementsAre("hide"));
    EXPECT_THAT(topBar.journal, ElementsAre("raise"));

    Remote(true);
    Reset();
    // The save is marked first and the purchase event follows. The event causes the first "hide";
    // the mark is what makes the later remote update hide again instead of showing.
    saves.settings.MarkAsPurchased(Data::PurchaseData::Id::NoAds);
    store.Grant(Data::PurchaseData::Id::NoAds);
    EXPECT_THAT(heard, ElementsAre("hide"));
    Remote(true);
    EXPECT_THAT(heard, ElementsAre("hide", "hide")) << "the update keeps it hidden";
}

TEST_F(BannerTest, TwoTogglesComeBackToTheStartAndTheHideRaisesTheTopBar)
{
    controller.Initialize();
    // Drops the "hide" and "raise" that Initialize causes with the switch off, leaving only what
    // the toggles do.
    Reset();
    controller.ToggleBanner();
    EXPECT_TRUE(controller.IsBannerShowing());
    controller.ToggleBanner();
    EXPECT_FALSE(controller.IsBannerShowing());
    EXPECT_THAT(heard, ElementsAre("show", "hide"));
    EXPECT_THAT(topBar.journal, ElementsAre("raise"));
}

TEST_F(BannerTest, AHeightChangeFirstRaisesThenLowersTheTopBar)
{
    controller.Initialize();
    Reset();
    // Moving the top bar must not count as a show or a hide, hence the check that no banner signal
    // was heard.
    probe.bus.Fire(AdSignals::BannerHeightChanged{125.0f});
    EXPECT_THAT(topBar.journal, ElementsAre("raise", "lower -125"));
    EXPECT_THAT(heard, IsEmpty());
}


} // namespace
} // namespace Kestrix::Util::Ads
