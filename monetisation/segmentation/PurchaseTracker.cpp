/*
 * Turns real-money spend into a spend class and, for recent installs, a quality grade, and reports
 * both to the analytics services. The catalogue event supplies the price range that spend is
 * measured against, and fills a zero purchase count from the store's history. Each purchase then
 * adds to the saved count and total, grades the player and classes the player. The saved class
 * doubles as the record of what was last reported, so an unchanged class sends nothing.
 */
#include "monetisation/segmentation/PurchaseTracker.h"

#include "core/analytics/FacebookWrapper.h"
#include "core/analytics/IAnalyticsProvider.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "monetisation/segmentation/UserQuality.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace Kestrix::Util::Ads
{

namespace
{

// The spend classes, tested from the top, by the share of the catalogue's highest price.
const char* SpendClass(float total, float topPrice)
{
    // With a highest price of 100 the bounds are 200, 100, 50 and 10, each inclusive: 50 gives
    // MTXWhale and 49.99 gives MTXDolphin.
    if (total >= 2.0f * topPrice)
        return "MTXUltraWhale";
    if (total >= topPrice)
        return "MTXSuperWhale";
    if (total >= 0.5f * topPrice)
        return "MTXWhale";
    if (total >= 0.1f * topPrice)
        return "MTXDolphin";
    if (total > 0.0f)
        return "MTXMinnow";
    return "MTXIgnorer";
}

// The share of the highest price that each window asks of a Top and of a High spender.
struct SpendShares
{
    float top;
    float high;
};

SpendShares SharesOf(UserQuality::Window window)
{
    switch (window)
    {
    case UserQuality::Window::Day0:
        return {0.1f, 0.05f};
    case UserQuality::Window::Day3:
        return {0.2f, 0.1f};
    case UserQuality::Window::Day7:
        return {0.5f, 0.2f};
    case UserQuality::Window::None:
        break;
    }
    // With zero shares any total from zero up would grade Top, so the caller has to turn away
    // Window::None before asking.
    return {};
}

} // namespace

PurchaseTracker::PurchaseTracker(Analytics::IAnalyticsProvider& analytics, Store::IPurchases& purchases,
                                 SaveData::ISaveManager& saveManager, Analytics::FacebookWrapper& social,
                                 Analytics::AdjustProvider& attribution)
    : analytics_(analytics), purchases_(purchases), settings_(saveManager.Settings()), social_(social),
      attribution_(attribution)
{
}

void PurchaseTracker::Initialize()
{
    // Both handlers capture this, so the connections are held in members and end with the tracker.
    purchaseSuccess_ = purchases_.OnPurchaseSuccess().Add(
        [this](const Store::IPurchases::StoreProduct& product) { PurchaseComplete(product); });
    catalogReady_ = purchases_.OnCatalogReady().Add([this] { CatalogueReady(); });
}

void PurchaseTracker::CatalogueReady()
{
    const Store::PriceRange range = purchases_.GetPriceRangeOfCatalogue();
    catalogueMinPrice_ = range.min;
    catalogueMaxPrice_ = range.max;
    // The history replaces the count and total, so it is read only while no purchase is recorded.
    // It has to come before the class update, or a returning buyer would be classed as MTXIgnorer
    // first.
    if (settings_.MTXCount == 0)
        CheckPurchaseHistory();
    UpdateMTXStatus();
    Engine::Debug::Log(Engine::Format("swt price range of catalogue {0} -> {1}", catalogueMinPrice_,
                                      catalogueMaxPrice_));
}

void PurchaseTracker::CheckPurchaseHistory()
{
    const Store::PurchaseHistorySummary summary = purchases_.GetPurchaseHistorySummary();
    settings_.MTXCount = summary.count;
    settings_.MTXTotal = summary.localizedValue.ToFloat();
}

void PurchaseTracker::PurchaseComplete(const Store::IPurchases::StoreProduct& product)
{
    ++settings_.MTXCount;
    settings_.MTXTotal += product.metadata.localizedPrice.ToFloat();
    // The grade is sent before the class, and the tests expect the events in that order.
    UpdateUserQualityStat();
    UpdateMTXStatus();
}

void PurchaseTracker::UpdateMTXStatus()
{
    // A free product, a catalogue not yet read, or one without products (whose range is empty)
    // gives no scale to measure spend against.
    if (!(catalogueMinPrice_ > 0.0f) || !(catalogueMaxPrice_ > 0.0f))
    {
        Engine::Debug::Log("swt can't update mtx status");
        return;
    }
    const std::string spendClass = SpendClass(settings_.MTXTotal, catalogueMaxPrice_);
    // The saved class is unset until the first report, so even MTXIgnorer is sent once.
    if (settings_.MTXClass == spendClass)
        return;
    analytics_.LogEvent(spendClass, {});
    analytics_.SetUserProperty("MTXClass", spendClass);
    settings_.MTXClass = spendClass;
    settings_.MTXClassRecordTime = Engine::DateTime::Today();
    social_.LogAppEvent(spendClass);
}

void PurchaseTracker::UpdateUserQualityStat()
{
    // Without a positive highest price every spend would grade Top.
    if (!(catalogueMaxPrice_ > 0.0f))
        return;
    const UserQuality::Window window = UserQuality::WindowNow(settings_.FirstInstallTime);
    if (window == UserQuality::Window::None)
        return;
    const SpendShares shares = SharesOf(window);
    const float total = settings_.MTXTotal;
    // On Day0 with a highest price of 100, Top starts at 10 and High at 5. A total of 4.99 falls
    // through to Med, which has no lower bound of its own.
    const UserQuality::Grade grade = total >= shares.top * catalogueMaxPrice_    ? UserQuality::Grade::Top
                                     : total >= shares.high * catalogueMaxPrice_ ? UserQuality::Grade::High
                                                                                 : UserQuality::Grade::Med;
    UserQuality::Send(UserQuality::EventName(window, grade), settings_, analytics_, attribution_, social_);
}

std::string PurchaseTracker::GetUserTypeForAdWatches() const
{
    // The text is empty until a usable catalogue has let the first class be recorded.
    return settings_.MTXClass.value_or(std::string());
}

} // namespace Kestrix::Util::Ads
