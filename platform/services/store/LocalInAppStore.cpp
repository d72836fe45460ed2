/*
 * Simulates a store on a frame counter: requests put closures in a queue, and Tick runs those that
 * have come due. Start builds the product list and then delivers the transactions still open; a
 * granted purchase is recorded, saved and delivered the same way. Deliver asks the listener, and
 * Finish closes the transaction when the answer is Complete or the game confirms it later. The
 * transaction list is the source of truth: receipts shown on products are derived from it, and the
 * file is rewritten from it after a change.
 */
#include "platform/services/store/LocalInAppStore.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Services
{

namespace
{
using Json = nlohmann::json;

// Bounds on what LoadReceipts accepts: the file size, 4,194,304 bytes at most, is checked before
// parsing, and the entry count before the entries are read.
constexpr std::size_t MaxReceiptsBytes = 4 << 20;
constexpr std::size_t MaxTransactions = 100'000;
} // namespace

LocalInAppStore::LocalInAppStore(Options options) : options_(std::move(options))
{
    LoadReceipts();
}

// Only records the listener and configuration; the products are built later in Start. A second
// call before then makes the first start obsolete, because its captured generation no longer
// matches.
void LocalInAppStore::Initialize(IStoreListener& listener, StoreConfiguration configuration)
{
    listener_ = &listener;
    const std::uint64_t generation = ++generation_;
    configuration_ = std::move(configuration);
    initialized_ = false;
    After(options_.script.initFrames, [this, generation] { Start(generation); });
}

void LocalInAppStore::RemoveListener(IStoreListener& listener)
{
    if (listener_ != &listener)
        return;
    listener_ = nullptr;
    // Raising the generation turns a start, delivery or restore already in the queue into one that
    // finds itself outdated when it runs.
    ++generation_;
    initialized_ = false;
}

void LocalInAppStore::Tick()
{
    ++frame_;
    // Due work is moved out before any of it runs, because a callback may call After and grow
    // scheduled_, which would invalidate the iterators of the loop below. Work added by a callback
    // waits for a later Tick.
    std::vector<std::function<void()>> due;
    for (auto it = scheduled_.begin(); it != scheduled_.end();)
    {
        if (it->due <= frame_)
        {
            due.push_back(std::move(it->run));
            it = scheduled_.erase(it);
        }
        else
            ++it;
    }
    for (auto& run : due)
        run();
}

std::vector<std::string> LocalInAppStore::pendingKeys() const
{
    std::vector<std::string> keys;
    for (const Transaction& transaction : transactions_)
        if (transaction.pending)
            keys.push_back(transaction.key);
    return keys;
}

void LocalInAppStore::After(int frames, std::function<void()> run)
{
    // At least one frame is added, so nothing runs inside the call that asked for it. At frame 7,
    // a delay of 0 or 1 is due at 8, which the next Tick reaches; a delay of 3 is due at 10.
    scheduled_.push_back({frame_ + std::max(frames, 1), std::move(run)});
}

void LocalInAppStore::Start(std::uint64_t generation)
{
    if (generation != generation_ || listener_ == nullptr)
        return;
    if (options_.script.initFailure)
    {
        listener_->OnInitializeFailed(*options_.script.initFailure, "The local store was scripted to fail");
        return;
    }

    // Rebuilt on every start, in the order the game registered its products. One that the
    // catalogue lacks stays in the list, unavailable and without texts, so buying it fails as
    // ProductUnavailable.
    products_.clear();
    for (const StoreProductDefinition& definition : configuration_.products)
    {
        StoreProduct product;
        product.definition = definition;
        if (const StoreCatalogue::Product* sold = options_.catalogue.Find(definition.key))
        {
            product.availableToPurchase = sold->available;
            if (const StorefrontEntry* front = StorefrontFor(*sold, options_.language))
                product.metadata = {front->title, front->description, front->price, front->value, front->currency};
        }
        products_.push_back(std::move(product));
    }
    // Products of the store the game did not ask for are listed too, as a store console's are.
    for (const StoreCatalogue::Product& sold : options_.catalogue.products)
    {
        // Looks in the list built so far, so a registered product keeps the game's definition and
        // is not added twice.
        if (ProductOf(sold.key))
            continue;
        StoreProduct product;
        product.definition = {sold.key, sold.type, {}};
        product.availableToPurchase = sold.available;
        if (const StorefrontEntry* front = StorefrontFor(sold, options_.language))
            product.metadata = {front->title, front->description, front->price, front->value, front->currency};
        products_.push_back(std::move(product));
    }
    // Receipts loaded from the file are put on the new products before the listener sees them, and
    // the flag is set first so that the listener can already buy from within OnInitialized.
    RefreshReceipts();
    initialized_ = true;
    listener_->OnInitialized(*this, *this);

    // What was left open comes again.
    std::vector<std::string> open;
    // The ids are copied after OnInitialized, so transactions confirmed during that call are left
    // out, and because Deliver can erase from transactions_ while this loop would still be walking
    // it. The generation is compared before each delivery since the listener may remove itself in
    // any of these calls.
    for (const Transaction& transaction : transactions_)
        if (transaction.pending)
            open.push_back(transaction.id);
    for (const std::string& id : open)
        if (generation == generation_)
            Deliver(id);
}

// Notes every request, even a refused one, then checks it in order: store started, product for
// sale, no open transaction for the same key. The checks look at the state at the time of asking,
// while the refusal reaches the listener on the next frame.
void LocalInAppStore::InitiatePurchase(const std::string& productKey)
{
    asked_.push_back(productKey);
    const std::uint64_t generation = generation_;
    const StoreProduct* product = ProductOf(productKey);
    if (!initialized_)
        return After(1, [this, productKey] {
            Fail(productKey, StorePurchaseFailureReason::PurchasingUnavailable, StoreErrorCode::PurchasingUnavailable,
                 "The store is not initialised");
        });
    if (product == nullptr || !product->availableToPurchase)
        return After(1, [this, productKey] {
            Fail(productKey, StorePurchaseFailureReason::ProductUnavailable, StoreErrorCode::ProductUnavailable,
                 "The product is not available");
        });
    const auto open = std::find_if(transactions_.begin(), transactions_.end(), [&](const Transaction& transaction)
                                   { return transaction.pending && transaction.key == productKey; });
    if (open != transactions_.end())
        return After(1, [this, productKey] {
            Fail(productKey, StorePurchaseFailureReason::ExistingPurchasePending,
                 StoreErrorCode::ExistingPurchasePending, "A purchase of this product is already pending");
        });

    const std::vector<StorePurchaseOutcome>& outcomes = options_.script.purchases;
    // Outcomes are used up in the order of asking, and the last one repeats: with two scripted,
    // the purchases take entries 0, 1, 1 and so on. Requests refused above use none. The script
    // must hold at least one outcome.
    const StorePurchaseOutcome outcome = outcomes[std::min(purchaseIndex_++, outcomes.size() - 1)];
    After(options_.script.purchaseFrames,
          [this, productKey, outcome, generation]
          {
              if (!outcome.granted)
                  return Fail(productKey, outcome.reason, outcome.code, outcome.message);
              // Paid for: the transaction is kept even when nobody listens any more.
              Transaction transaction{"LOCAL-" + std::to_string(nextTransaction_++), productKey, true};
              // Copied before the move below, which leaves the transaction's own strings
              // unspecified.
              const std::string id = transaction.id;
              transactions_.push_back(std::move(transaction));
              RefreshReceipts();
              // Saved before the delivery, so the purchase is on record before the game is asked
              // to process it. If the listener has changed since, the transaction stays pending
              // for the next start.
              SaveReceipts();
              if (generation == generation_)
                  Deliver(id);
          });
}

void LocalInAppStore::ConfirmPendingPurchase(const std::string& productKey)
{
    // Finish receives a reference to the id inside the list and may erase that very element. This
    // works because Finish reads the id only before erasing, and the return ends the loop at once.
    for (const Transaction& transaction : transactions_)
        if (transaction.pending && transaction.key == productKey)
            return Finish(transaction.id);
}

IAppleExtensions* LocalInAppStore::apple()
{
    if (options_.apple)
        return this;
    return nullptr;
}

// Replays finished transactions only; pending ones are brought back by Start. The callback, if
// there is one, gets false when the store is not started or the listener has changed, including a
// change made during the replay.
void LocalInAppStore::RestoreTransactions(std::function<void(bool)> callback)
{
    const std::uint64_t generation = generation_;
    After(1,
          [this, generation, callback = std::move(callback)]
          {
              if (generation != generation_ || listener_ == nullptr || !initialized_)
              {
                  if (callback)
                      callback(false);
                  return;
              }
              // Keys are copied first because the listener may alter transactions_ while it
              // handles a product.
              std::vector<std::string> keys;
              for (const Transaction& transaction : transactions_)
                  if (!transaction.pending)
                      keys.push_back(transaction.key);
              // The listener's answer is ignored, since these transactions are already finished. A
              // key whose product is no longer listed is skipped.
              for (const std::string& key : keys)
                  if (StoreProduct* product = ProductOf(key); product != nullptr && generation == generation_)
                      listener_->ProcessPurchase(*product);
              if (callback)
                  callback(generation == generation_);
          });
}

void LocalInAppStore::Fail(const std::string& key, StorePurchaseFailureReason reason, StoreErrorCode code,
                           std::string message)
{
    // Recorded before the listener is called, so OnPurchaseFailed can already read the details
    // from the transaction history. They are recorded even when nobody listens.
    lastCode_ = code;
    lastFailure_ = PurchaseFailureDescription{key, reason, std::move(message)};
    if (listener_ == nullptr)
        return;
    if (StoreProduct* product = ProductOf(key))
        return listener_->OnPurchaseFailed(*product, reason);
    // The listener takes a product, so a key not in the list, such as one asked for before the
    // first start, is wrapped in one that carries only that key.
    StoreProduct unknown;
    unknown.definition.key = key;
    listener_->OnPurchaseFailed(unknown, reason);
}

void LocalInAppStore::Deliver(const std::string& transactionId)
{
    const auto transaction = std::find_if(transactions_.begin(), transactions_.end(),
                                          [&](const Transaction& t) { return t.id == transactionId; });
    if (transaction == transactions_.end() || listener_ == nullptr || !initialized_)
        return;
    StoreProduct* product = ProductOf(transaction->key);
    StoreProduct unlisted;
    if (product == nullptr)
    {
        // A transaction for a product the store no longer lists still reaches the game.
        unlisted.definition.key = transaction->key;
        unlisted.transactionId = transaction->id;
        unlisted.hasReceipt = true;
        product = &unlisted;
    }
    // The listener may confirm this same transaction during the call, which can erase it. Finish
    // therefore searches again by id and does nothing if it is gone or already finished.
    if (listener_->ProcessPurchase(*product) == PurchaseProcessingResult::Complete)
        Finish(transactionId);
}

void LocalInAppStore::Finish(const std::string& transactionId)
{
    const auto transaction = std::find_if(transactions_.begin(), transactions_.end(),
                                          [&](const Transaction& t) { return t.id == transactionId; });
    if (transaction == transactions_.end() || !transaction->pending)
        return;
    const StoreProduct* product = ProductOf(transaction->key);
    // A non-consumable stays as a finished transaction, which serves as its receipt and is what a
    // restore replays. Everything else is erased, including a transaction whose product is not
    // listed. For a registered product the type is the one the game gave, not the catalogue's.
    if (product != nullptr && product->definition.type == StoreProductType::NonConsumable)
        transaction->pending = false;
    else
        transactions_.erase(transaction);
    RefreshReceipts();
    SaveReceipts();
}

StoreProduct* LocalInAppStore::ProductOf(const std::string& key)
{
    for (StoreProduct& product : products_)
        if (product.definition.key == key)
            return &product;
    return nullptr;
}

// Derives the receipt fields afresh from the transactions, pending ones included. With several for
// one key the last in the list wins: after LOCAL-1 and LOCAL-4 the product shows LOCAL-4.
void LocalInAppStore::RefreshReceipts()
{
    for (StoreProduct& product : products_)
    {
        product.hasReceipt = false;
        product.transactionId.clear();
        for (const Transaction& transaction : transactions_)
            if (transaction.key == product.definition.key)
            {
                product.hasReceipt = true;
                product.transactionId = transaction.id;
            }
    }
}

// Without a path or a file the store keeps its empty list and numbering starts at 1. Any exception
// below, from a wrong type to a missing field, rejects the file as a whole.
void LocalInAppStore::LoadReceipts()
{
    const std::filesystem::path& file = options_.receiptsFile;
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
        return;
    try
    {
        if (std::filesystem::file_size(file) > MaxReceiptsBytes)
            throw std::runtime_error("it is too large");
        std::ifstream in(file, std::ios::binary);
        const Json root = Json::parse(in);
        // Filled separately and moved into place only after the last entry has passed, so a bad
        // entry halfway leaves no partial list behind.
        std::vector<Transaction> transactions;
        const std::uint64_t next = root.at("nextTransaction").get<std::uint64_t>();
        const Json& list = root.at("transactions");
        if (!list.is_array() || list.size() > MaxTransactions)
            throw std::runtime_error("its transactions are no list");
        for (const Json& entry : list)
        {
            Transaction transaction{entry.at("id").get<std::string>(), entry.at("key").get<std::string>(),
                                    entry.at("pending").get<bool>()};
            if (transaction.id.empty() || transaction.key.empty())
                throw std::runtime_error("a transaction has no id or key");
            transactions.push_back(std::move(transaction));
        }
        transactions_ = std::move(transactions);
        nextTransaction_ = std::max<std::uint64_t>(next, 1);
    }
    catch (const std::exception& e)
    {
        // Never overwrite what may still hold a purchase: keep it aside for a look by hand.
        std::filesystem::path aside = file;
        aside += ".damaged";
        // Finds a name not yet taken, so earlier damaged files survive too: .damaged first, then
        // .damaged1, .damaged2 and so on.
        for (int n = 1; std::filesystem::exists(aside, error); ++n)
        {
            aside = file;
            aside += ".damaged" + std::to_string(n);
        }
        std::filesystem::rename(file, aside, error);
        Engine::Debug::LogError(Engine::Format("The store's receipts file {0} cannot be read ({1}); it is kept as {2}",
                                               file.string(), e.what(), aside.string()));
    }
}

// Writes the whole list each time, so a later save also carries whatever an earlier failed one
// could not store.
void LocalInAppStore::SaveReceipts() const
{
    const std::filesystem::path& file = options_.receiptsFile;
    if (file.empty())
        return;
    Json list = Json::array();
    for (const Transaction& transaction : transactions_)
        list.push_back({{"id", transaction.id}, {"key", transaction.key}, {"pending", transaction.pending}});
    const Json root = {{"nextTransaction", nextTransaction_}, {"transactions", std::move(list)}};
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The text goes to a neighbouring file that then replaces the real one, so a write that fails
    // midway leaves the previous receipts intact. The inner block closes the stream before the
    // rename.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2);
        if (!out.flush())
        {
            Engine::Debug::LogError("The store's receipts cannot be written to " + temporary.string());
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        Engine::Debug::LogError("The store's receipts cannot be written to " + file.string() + ": " + error.message());
}

} // namespace Services
