#pragma once

#include "platform/services/store/IInAppStore.h"
#include "platform/services/store/StoreScript.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Services
{

// The in-app store of a local run. It sells what its catalogue holds, in the storefront of the
// device's language, and answers on frames (Tick) as its script says: the start initFrames after
// Initialize, each purchase purchaseFrames after it was asked. A granted purchase is a
// transaction kept in the receipts file until the game finishes it, so one the game leaves
// pending, or that falls due with nobody listening, comes again after the next start. Finished
// non-consumables keep their receipt, which an Apple platform's restore replays; consumables
// and subscriptions keep none once finished (the local store renews nothing). A receipts file
// that cannot be read is set aside beside itself and logged; the store then starts empty.
class LocalInAppStore final : public IInAppStore,
                              private IStoreController,
                              private IStoreExtensions,
                              private ITransactionHistoryExtensions,
                              private IAppleExtensions
{
public:
    struct Options
    {
        StoreCatalogue catalogue;
        StoreScript script;
        // None: receipts live only as long as the store.
        std::filesystem::path receiptsFile;
        // The storefront: a language code such as "en".
        std::string language = "en";
        // Only Apple platforms restore.
        bool apple = false;
    };

    explicit LocalInAppStore(Options options);

    void Initialize(IStoreListener& listener, StoreConfiguration configuration) override;
    void RemoveListener(IStoreListener& listener) override;

    void Tick();

    // What tests read: the keys asked to be bought, the open transactions.
    const std::vector<std::string>& purchasesAsked() const { return asked_; }
    std::vector<std::string> pendingKeys() const;
    bool initialized() const { return initialized_; }

private:
    struct Transaction
    {
        std::string id;
        std::string key;
        bool pending = true;
    };
    struct Scheduled
    {
        std::int64_t due;
        std::function<void()> run;
    };

    // IStoreController
    const std::vector<StoreProduct>& products() const override { return products_; }
    void InitiatePurchase(const std::string& productKey) override;
    void ConfirmPendingPurchase(const std::string& productKey) override;
    // IStoreExtensions
    ITransactionHistoryExtensions& transactionHistory() override { return *this; }
    IAppleExtensions* apple() override;
    // ITransactionHistoryExtensions
    StoreErrorCode LastStoreSpecificPurchaseErrorCode() const override { return lastCode_; }
    std::optional<PurchaseFailureDescription> LastPurchaseFailureDescription() const override { return lastFailure_; }
    // IAppleExtensions
    void RestoreTransactions(std::function<void(bool)> callback) override;

    void After(int frames, std::function<void()> run);
    void Start(std::uint64_t generation);
    void Fail(const std::string& key, StorePurchaseFailureReason reason, StoreErrorCode code, std::string message);
    // Hands the transaction to the listener; a finished one leaves the file.
    void Deliver(const std::string& transactionId);
    void Finish(const std::string& transactionId);
    StoreProduct* ProductOf(const std::string& key);
    void RefreshReceipts();
    void LoadReceipts();
    void SaveReceipts() const;

    Options options_;
    IStoreListener* listener_ = nullptr;
    // Raised by each Initialize and RemoveListener, so an answer meant for an earlier listener is
    // never delivered to a later one.
    std::uint64_t generation_ = 0;
    StoreConfiguration configuration_;
    std::vector<StoreProduct> products_;
    bool initialized_ = false;
    std::vector<Transaction> transactions_;
    std::uint64_t nextTransaction_ = 1;
    std::size_t purchaseIndex_ = 0;
    StoreErrorCode lastCode_ = StoreErrorCode::Unknown;
    std::optional<PurchaseFailureDescription> lastFailure_;
    std::vector<std::string> asked_;
    std::int64_t frame_ = 0;
    std::vector<Scheduled> scheduled_;
};

} // namespace Services
