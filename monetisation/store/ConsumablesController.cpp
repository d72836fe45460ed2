/*
 * Rescans all purchase definitions whenever a purchase succeeds and pays out those whose flag is
 * set in the player's settings. The flag links the store to this code: it marks a product as owed,
 * and clearing it marks it as paid.
 */
#include "monetisation/store/ConsumablesController.h"

#include "core/data/GameData.h"
#include "core/data/PackData.h"
#include "core/save/IPlayerSettings.h"
#include "core/save/ISaveManager.h"
#include "monetisation/packs/IApplyPackCommand.h"
#include "monetisation/store/DailyGemDelivery.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

namespace Zoravel::Game
{

ConsumablesController::ConsumablesController(Kestrix::Store::IPurchases& purchases, const Data::GameData& gameData,
                                             Kestrix::SaveData::ISaveManager& saveManager,
                                             Kestrix::Util::ITimeProvider& time, Commands::IApplyPackCommand& applyPack)
    : gameData_(gameData), saveManager_(saveManager), time_(time), applyPack_(applyPack)
{
    // The product id is ignored, so one success also pays any other product still flagged. The
    // flag must be set by the time this handler runs, or that pass skips the product.
    purchased_ = purchases.OnPurchaseSuccess().Add([this](const auto&) { ProcessConsumables(); });
}

void ConsumablesController::ProcessConsumables()
{
    Kestrix::SaveData::IPlayerSettings& settings = saveManager_.Settings();
    for (const Kestrix::Data::PurchaseData& data : gameData_.Purchases)
    {
        if (data.ProductType == Kestrix::Data::ProductType::NonConsumable || data.PackData == nullptr ||
            !settings.HasPurchasedItem(data.PurchaseId))
            continue;
        Engine::Debug::Log(Engine::Format("Applying consumable {0}", Engine::EnumToString(data.PurchaseId)));
        applyPack_.Invoke(*data.PackData, true);
        // Runs while the purchase flag is still set; the flag is cleared on the next line.
        DailyGemDelivery::UpdateDeliveryData(settings, time_);
        settings.ClearItem(data.PurchaseId);
        // Saving inside the loop stores each payout together with its cleared flag before the next
        // product is applied.
        saveManager_.ForceSave();
    }
}

} // namespace Zoravel::Game
