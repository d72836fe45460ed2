/*
 * Checks the consent start-up with a list of recording services: it waits for the agreement,
 * follows priority, carries on past a throwing service and runs once.
 */
#include "services/standins/SystemPrompts.h"

#include "core/save/record/FakeSaveManager.h"
#include "platform/engine/LogType.h"
#include "platform/testing/Harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Kestrix::Util
{
namespace
{

using SaveData::CoreSettings;

class Service final : public System::IUserConsentService
{
public:
    Service(std::string name, int priority, std::vector<std::string>& started, bool throws = false)
        : name_(std::move(name)), priority_(priority), started_(started), throws_(throws)
    {
    }
    void ConsentGranted() override
    {
        // The name is recorded before the throw, so a failing service still appears among the
        // started ones.
        started_.push_back(name_);
        if (throws_)
            throw std::runtime_error("no network");
    }
    int Priority() const override { return priority_; }

private:
    std::string name_;
    int priority_;
    std::vector<std::string>& started_;
    bool throws_;
};

TEST(SystemPromptsStandIn, StartsTheConsentServicesOnceByPriorityAfterTheAgreement)
{
    Engine::Testing::Harness harness;
    std::vector<std::string> started;
    // links, social and attribution share priority 2, so their order in the list passed below
    // decides between them.
    Service links("links", 2, started), social("social", 2, started, true), attribution("attribution", 2, started),
        ads("ads", 0, started), push("push", 1, started);
    SaveData::Record::FakeSaveManager<CoreSettings> core;
    SystemPrompts prompts(core, {&links, &social, &attribution, &ads, &push});

    // This early return does not use up the single start; the next Init can still run the
    // services.
    prompts.Init();
    EXPECT_TRUE(started.empty()) << "no agreement stored";

    core.data.AgreedToPrivacyPolicy = true;
    prompts.Init();
    EXPECT_EQ(started, (std::vector<std::string>{"ads", "push", "links", "social", "attribution"}));
    // Only social throws, so there is one error, and attribution after it has still started.
    EXPECT_THAT(harness.Messages(Engine::LogType::Error),
                ::testing::ElementsAre(::testing::StartsWith("Init Service Kestrix::Util::(anonymous namespace)::Service")));

    prompts.Init();
    EXPECT_EQ(started.size(), 5u) << "once per instance";
}

} // namespace
} // namespace Kestrix::Util
