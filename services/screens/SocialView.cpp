/*
 * Runs the follow buttons of three networks from one table, which maps a network's key to its two
 * links and its saved flag. Construct fills the table, OnEnable connects each button to Follow
 * with a key, and Follow looks the key up. The badges are drawn from the saved flags alone, on the
 * first enable and then on each Update signal received between Initialize and Dispose. Construct
 * has to come before Initialize and the first enable, as both do their work with services_ just
 * once.
 */
#include "services/screens/SocialView.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "core/util/AppFinder.h"
#include "core/util/errors/SupportMail.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "services/screens/FollowSocialGiftCommand.h"
#include "services/screens/RewardButton.h"
#include "services/screens/SocialSettings.h"

namespace Kestrix::Views
{

void SocialView::Construct(Services services)
{
    services_.emplace(services);
    BuildLookup();
}

// A missing or unreadable asset is only a warning: pages keeps its empty names, and the table
// still gets its three entries, with links that name no page.
void SocialView::BuildLookup()
{
    SocialSettings pages;
    try
    {
        // The loader has to be known before Load can build this type.
        SocialSettings::RegisterLoader(runtime().loaders());
        if (const auto loaded = runtime().resources().Load<SocialSettings>(SocialSettings::ResourcePath))
            pages = *loaded;
        else
            Engine::Debug::LogWarning("No social pages at " + std::string(SocialSettings::ResourcePath));
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogWarning("Unreadable social pages: " + std::string(e.what()));
    }
    // The asset's values go into the links escaped, so they cannot change what a link opens.
    const auto escape = [](const std::string& value) { return Util::SupportMail::Escape(value); };
    // The keys must match those OnEnable passes to Follow. They also go to the app finder and into
    // the analytics event, so renaming one changes more than the lookup.
    socialLookup_ = {
        {"fb",
         {"fb://page?id=" + escape(pages.FacebookPageId), "https://www.facebook.com/" + escape(pages.FacebookPageId),
          SaveData::PlayerFlag::FollowedFb}},
        {"twitter",
         {"twitter://user?screen_name=" + escape(pages.TwitterAccount),
          "https://twitter.com/" + escape(pages.TwitterAccount), SaveData::PlayerFlag::FollowedTwitter}},
        {"instagram",
         {"instagram://user?username=" + escape(pages.InstagramAccount),
          "https://www.instagram.com/" + escape(pages.InstagramAccount), SaveData::PlayerFlag::FollowedInstagram}},
    };
}

void SocialView::Initialize()
{
    if (services_)
        updates_ = services_->signals.Subscribe<Update>([this] { OnUpdate(); });
}

void SocialView::Dispose()
{
    // Assigning an empty connection ends the subscription.
    updates_ = {};
}

void SocialView::OnEnable()
{
    // The flag is never cleared, so the buttons are connected once however often the object is
    // enabled. Later changes to the badges come through the Update signal.
    if (hooked_)
        return;
    hooked_ = true;
    if (FacebookButton)
        facebook_ = FacebookButton->onClick().Add([this] { Follow("fb"); });
    if (TwitterButton)
        twitter_ = TwitterButton->onClick().Add([this] { Follow("twitter"); });
    if (InstagramButton)
        instagram_ = InstagramButton->onClick().Add([this] { Follow("instagram"); });
    OnUpdate();
}

void SocialView::OnUpdate()
{
    if (!services_)
        return;
    const auto& flags = services_->saveData.Settings().Flags;
    const auto show = [&flags](const Engine::Ref<RewardButton>& reward, SaveData::PlayerFlag flag)
    {
        // The badge shows while the flag is absent: once FollowedFb is stored, the Facebook badge
        // goes.
        if (reward)
            reward->ShowReward(!flags.contains(flag));
    };
    show(FacebookReward, SaveData::PlayerFlag::FollowedFb);
    show(TwitterReward, SaveData::PlayerFlag::FollowedTwitter);
    show(InstagramReward, SaveData::PlayerFlag::FollowedInstagram);
}

void SocialView::Follow(const std::string& serviceName)
{
    const auto found = socialLookup_.find(serviceName);
    if (found == socialLookup_.end())
    {
        Engine::Debug::LogWarning("Service not supported: " + serviceName);
        return;
    }
    if (!services_)
        return;
    const Link& link = found->second;
    // Read before the gift command runs. If the command stores the flag, a later read would report
    // a first follow as "False".
    const bool rewarded = !services_->saveData.Settings().Flags.contains(link.flag);
    // Asked with the network's key, as the game always has.
    const bool installed = services_->appFinder.IsAppInstalled(serviceName);
    runtime().application().OpenURL(installed ? link.appLink : link.webLink);
    // Invoked on repeated follows too, whether or not the flag is already stored.
    services_->followGiftCommand.Invoke(link.flag);
    services_->analytics.LogEvent("SocialFollow", {{"Type", serviceName}, {"Rewarded", rewarded ? "True" : "False"}});
}

} // namespace Kestrix::Views
