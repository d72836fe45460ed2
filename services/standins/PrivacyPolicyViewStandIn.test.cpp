#include "services/standins/PrivacyPolicyViewStandIn.h"

#include "core/save/FakeSaveManager.h"
#include "core/save/record/ISaveManager.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/testing/Harness.h"
#include "services/standins/SystemPrompts.h"

#include <gtest/gtest.h>

namespace Kestrix::StandIns
{
namespace
{

using SaveData::CoreSettings;

// Counts ForceSave calls and exposes its data, so a test can read the core record afterwards.
// RequestSave does nothing, so only a forced save shows up in the count.
class FakeCoreSettings final : public SaveData::Record::ISaveManager<CoreSettings>
{
public:
    void RequestSave() override {}
    Engine::Sink<CoreSettings&> OnDataChanged() override { return changed_; }
    CoreSettings& Data() override { return data; }
    void ForceSave() override { ++forcedSaves; }
    void Reset(int) override {}

    CoreSettings data;
    int forcedSaves = 0;

private:
    Engine::Event<CoreSettings&> changed_;
};

// Returns the same time on each call, so a test can compare a stored install time with time.Now()
// exactly.
class FixedTime final : public Util::ITimeProvider
{
public:
    Engine::DateTime Now() const override { return Engine::DateTime(2024, 5, 1, 9, 30, 0); }
    float GameTime() const override { return 0.0f; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
};

class PrivacyStandInTest : public ::testing::Test
{
protected:
    PrivacyStandInTest()
    {
        harness.RegisterScene("WorldChooser", 0, [](Engine::Scene&) {});
    }

    // Starts the stand-in in a scene, as the world chooser does.
    PrivacyPolicyViewStandIn& StartView(bool agreeOnStart)
    {
        option.agreeOnStart = agreeOnStart;
        auto& view =
            harness.LoadScene(0).CreateGameObject("Privacy").AddComponent<PrivacyPolicyViewStandIn>();
        view.Construct(saveManager, coreSettings, prompts, time, harness.runtime().application(), option);
        harness.Step();
        return view;
    }

    SaveData::FakeSaveManager saveManager;
    FakeCoreSettings coreSettings;
    Util::SystemPrompts prompts;
    FixedTime time;
    PrivacyAgreementOption option;
    // Members are destroyed in reverse order, so the harness goes before the objects that were
    // passed to the view.
    Engine::Testing::Harness harness;
};

TEST_F(PrivacyStandInTest, WithoutAnAgreementNothingIsStoredAndNothingStarts)
{
    auto& view = StartView(false);
    EXPECT_FALSE(saveManager.settings.AgreedToPrivacyPolicy);
    EXPECT_EQ(saveManager.forcedSaves, 0);
    EXPECT_EQ(coreSettings.forcedSaves, 0);
    // initCalls also counts calls that return early, so zero means the view did not call Init at
    // all.
    EXPECT_EQ(prompts.initCalls(), 0);
    EXPECT_TRUE(view.gameObject().activeSelf());
}

TEST_F(PrivacyStandInTest, AgreeingStoresTheFirstInstallAndTheAgreementInBothRecords)
{
    // This purchase is what HasPurchasedAnyItem must reflect in the core record below.
    saveManager.settings.MarkAsPurchased(SaveData::IPlayerSettings::ProductId::NoAds);
    auto& view = StartView(true);
    EXPECT_TRUE(saveManager.settings.AgreedToPrivacyPolicy);
    EXPECT_EQ(saveManager.settings.FirstInstallTime, time.Now());
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, harness.runtime().application().version());
    EXPECT_EQ(saveManager.forcedSaves, 1);
    EXPECT_TRUE(coreSettings.data.AgreedToPrivacyPolicy);
    EXPECT_TRUE(coreSettings.data.HasPurchasedAnyItem);
    EXPECT_EQ(coreSettings.forcedSaves, 1);
    EXPECT_EQ(prompts.initCalls(), 1);
    EXPECT_FALSE(view.gameObject().activeSelf());
}

TEST_F(PrivacyStandInTest, AStoredAgreementIsConfirmedWithoutWritingThePlayerRecords)
{
    saveManager.settings.AgreedToPrivacyPolicy = true;
    StartView(false);
    // The install time is filled in, but the version is the text "unknown" and not the running
    // one. The player record gets no forced save; only the core settings do.
    EXPECT_EQ(saveManager.settings.FirstInstallTime, time.Now());
    EXPECT_EQ(saveManager.settings.FirstInstallVersion, "unknown");
    EXPECT_EQ(saveManager.forcedSaves, 0);
    EXPECT_TRUE(coreSettings.data.AgreedToPrivacyPolicy);
    EXPECT_EQ(coreSettings.forcedSaves, 1);
    EXPECT_EQ(prompts.initCalls(), 1);
}

} // namespace
} // namespace Kestrix::StandIns
