/*
 * Supplies the store tests with product data, catalogue entries and a rig around the real
 * purchases service and local store. A test fills the rig's game data, calls Make with the entries
 * on sale, and then Start, which initialises the service and steps frames. A frame callback ticks
 * the store, so its answers arrive only while the harness steps. Saves, analytics and signals are
 * recorded for the test to read.
 */
#pragma once

#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/testing/FakeAnalyticsProvider.h"
#include "core/testing/RecordingSaveManager.h"
#include "core/testing/SignalProbe.h"
#include "core/util/ads/AdSignals.h"
#include "core/util/debug/TestSettings.h"
#include "monetisation/packs/PackSignals.h"
#include "monetisation/store/Purchases.h"
#include "platform/di/SignalBus.h"
#include "platform/services/store/LocalInAppStore.h"
#include "platform/testing/Harness.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Kestrix::Store::Tests
{

using ProductId = Data::PurchaseData::Id;

// With gems above zero the product gets a pack holding one Gems item of that amount, so a call
// with 10 pays 10 gems. At the default of 0 no pack is made.
inline Data::PurchaseData Product(ProductId id, Data::ProductType type, int gems = 0)
{
    Data::PurchaseData data;
    data.PurchaseId = id;
    data.ProductType = type;
    data.Icon = "icon_" + Engine::EnumToString(id);
    if (gems > 0)
    {
        data.PackData = std::make_unique<Data::PackData>();
        data.PackData->id = id;
        Data::CurrencyPackItem item;
        item.currency = Data::CurrencyType::Gems;
        item.value = gems;
        data.PackData->currencyItems.push_back(item);
    }
    return data;
}

// A storefront entry of the local store's catalogue: the title carries the app name in brackets,
// as real stores add it.
inline std::string CatalogueEntry(const std::string& key, const std::string& type, const std::string& price)
{
    // The arguments go into the JSON unescaped, so they must hold no quotes or backslashes. A
    // price of 1.99 appears twice, as the text $1.99 and as the bare value.
    return "{\"key\": \"" + key + "\", \"type\": \"" + type + "\", \"storefronts\": {\"en\": {\"title\": \"" + key +
           " (Tarnwick)\", \"description\": \"About " + key + "\", \"price\": \"$" + price + "\", \"value\": \"" +
           price + "\", \"currency\": \"USD\"}}}";
}

// The store's side of a purchases test: the real local store, scripted, a recording save manager
// and analytics, the advert signals, and the game data the test fills before Make.
struct StoreRig
{
    StoreRig()
    {
        signals.Declare<Util::Ads::Mediation::AdSignals::PurchaseComplete>().OptionalSubscriber();
        signals.Declare<Packs::DynamicPackRefreshSignal>().OptionalSubscriber();
        probe.Record<Util::Ads::Mediation::AdSignals::PurchaseComplete>("PurchaseComplete");
    }

    // A fresh store (reading the receipts left by the last one) and a started front.
    void Make(std::vector<std::string> entries, const char* script = "{}")
    {
        // The old service refers to the old store, so it must go before that store is replaced
        // below.
        purchases.reset();
        std::string catalogue = R"({"products": [)";
        for (std::size_t i = 0; i < entries.size(); ++i)
            catalogue += (i ? "," : "") + entries[i];
        catalogue += "]}";
        store = std::make_unique<::Services::LocalInAppStore>(::Services::LocalInAppStore::Options{
            ::Services::StoreCatalogue::Parse(catalogue), ::Services::StoreScript::Parse(script),
            harness.dataRoot() / "receipts.json", "en", false});
        // The callback looks the store up through the rig on each frame, and assigning the
        // connection ends the one from an earlier Make, so the new store ticks once a frame.
        tick = harness.runtime().AddFrameCallback(Engine::FramePhase::Update, [this] { store->Tick(); });
        purchases = std::make_unique<Purchases>(gameData, saves, testSettings, analytics, signals, *store);
    }
    // Make must have run first. More frames give the store more ticks, for scripts that answer
    // late.
    void Start(int frames = 1)
    {
        purchases->Init();
        harness.Step(frames);
    }

    std::vector<std::string> EventNames() const
    {
        std::vector<std::string> names;
        for (const auto& event : analytics.events)
            names.push_back(event.name);
        return names;
    }
    int Count(const std::string& name) const
    {
        const auto names = EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Null both before a catalogue has arrived and when the product is not in it. The item belongs
    // to the service, so do not keep the pointer across another Make.
    const ICatalogItem* Find(ProductId id) const
    {
        if (const auto* catalogue = purchases->ProductCatalog())
            for (const ICatalogItem* item : *catalogue)
                if (item->PurchaseId() == id)
                    return item;
        return nullptr;
    }

    // Members are destroyed from the bottom up: the service first, then the tick, then the store,
    // and the harness after everything that uses it.
    Engine::Testing::Harness harness;
    Zoravel::Data::GameData gameData;
    Kestrix::Testing::RecordingSaveManager saves;
    Kestrix::Testing::TestSettings testSettings;
    Analytics::FakeAnalyticsProvider analytics;
    Di::SignalBus signals;
    Kestrix::Testing::SignalProbe probe{signals};
    std::unique_ptr<::Services::LocalInAppStore> store;
    Engine::ScopedConnection tick;
    std::unique_ptr<Purchases> purchases;
};

} // namespace Kestrix::Store::Tests
