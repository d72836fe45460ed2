/*
 * Turns requests for adverts into timed callbacks. A call on the main thread changes a unit's
 * state and puts work into schedule_; Tick runs what has come due, and that work passes a Delivery
 * through Deliver and Hand to a second thread, which calls the listeners. Frame, schedule and
 * units belong to the main thread and have no lock. The threads share the queue with its flags,
 * under queueMutex_, and the listeners, under listenersMutex_. A unit's generation ties scheduled
 * work to the load or show that asked for it.
 */
#include "platform/services/ads/LocalAdNetwork.h"

#include "platform/engine/Debug.h"
#include "platform/runtime/Format.h"

#include <algorithm>

namespace Services
{

namespace
{
constexpr std::size_t SdkKeyLength = 86;

bool IsUrlSafeBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string_view StateName(int state)
{
    static constexpr std::string_view names[] = {"idle", "loading", "ready", "showing"};
    return names[state];
}
} // namespace

LocalAdNetwork::LocalAdNetwork(AdNetworkScript script) : script_(std::move(script)) {}

// Deliveries still queued are dropped, because DeliveryLoop looks at stopping_ before it takes the
// next one. The join waits for a callback already running, so the members outlive the thread's use
// of them.
LocalAdNetwork::~LocalAdNetwork()
{
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void LocalAdNetwork::Tick()
{
    // A frame's callbacks are out before the next frame settles, so that however fast frames
    // run, no callback lags the frames it belongs to by more than one.
    WaitUntilDelivered();
    ++frame_;
    while (!schedule_.empty() && schedule_.begin()->first <= frame_)
    {
        // The entry leaves the schedule before its work runs, since the work may schedule more.
        // Such additions land in frame_ + 1 or later, so the loop ends.
        std::function<void()> work = std::move(schedule_.begin()->second);
        schedule_.erase(schedule_.begin());
        work();
    }
}

// Must not be called from a listener: delivering_ stays true until that listener returns, so the
// wait would not end.
void LocalAdNetwork::WaitUntilDelivered()
{
    std::unique_lock lock(queueMutex_);
    // An empty queue is not enough, as a delivery is taken off it before its listeners are called;
    // delivering_ covers that gap.
    idle_.wait(lock, [this] { return queue_.empty() && !delivering_; });
}

void LocalAdNetwork::SetSdkKey(const std::string& key)
{
    keyValid_ = key.size() == SdkKeyLength && std::all_of(key.begin(), key.end(), IsUrlSafeBase64);
}

void LocalAdNetwork::InitializeSdk()
{
    if (initializing_ || initialized_)
        return;
    // A refusal leaves initializing_ false, so the caller can set another key and try again.
    if (!keyValid_)
    {
        Engine::Debug::LogError("The ad SDK cannot start: its key is not of the form of an SDK key");
        return;
    }
    initializing_ = true;
    After(script_.startFrames,
          [this]
          {
              initialized_ = true;
              Hand(Delivery{});
          });
}

void LocalAdNetwork::ShowMediationDebugger()
{
    std::string table = Engine::Format("Ad network debugger: {0}, {1} ad units, frame {2}",
                                       initialized_ ? "started" : "not started", units_.size(), frame_);
    for (const auto& [id, unit] : units_)
        table += Engine::Format("\n{0} {1} {2} loads {3} fills {4} failures {5} shows {6}", id, unit.format,
                                StateName(static_cast<int>(unit.state)), unit.loads, unit.fills, unit.failures,
                                unit.shows);
    Engine::Debug::Log(table);
}

// Both kinds of listener take their ids from one counter, so RemoveListener needs no kind. Not to
// be called from inside a callback, because the delivery thread holds this mutex while it calls
// the listeners.
IAdMediationSdk::ListenerId LocalAdNetwork::AddInitializedListener(std::function<void()> onInitialized)
{
    std::lock_guard lock(listenersMutex_);
    Listener listener;
    listener.id = ++lastListenerId_;
    listener.initialized = true;
    listener.onInitialized = std::move(onInitialized);
    listeners_.push_back(std::move(listener));
    return lastListenerId_;
}

IAdMediationSdk::ListenerId LocalAdNetwork::AddListener(AdFormat format, AdCallbacks callbacks)
{
    std::lock_guard lock(listenersMutex_);
    Listener listener;
    listener.id = ++lastListenerId_;
    listener.format = format;
    listener.callbacks = std::move(callbacks);
    listeners_.push_back(std::move(listener));
    return lastListenerId_;
}

void LocalAdNetwork::RemoveListener(ListenerId id)
{
    // Waits for a delivery under way, which holds the lock while it calls the listeners.
    std::lock_guard lock(listenersMutex_);
    std::erase_if(listeners_, [id](const Listener& listener) { return listener.id == id; });
}

// The first call for an identifier fixes its format and script; a later call with another format
// gets the same unit unchanged. Map nodes do not move, so the reference stays good while other
// units are added.
LocalAdNetwork::Unit& LocalAdNetwork::UnitFor(const std::string& adUnitId, AdFormat format)
{
    auto found = units_.find(adUnitId);
    if (found == units_.end())
    {
        found = units_.emplace(adUnitId, Unit{}).first;
        found->second.id = adUnitId;
        found->second.format = format;
        found->second.script = &script_.For(adUnitId, format);
    }
    return found->second;
}

bool LocalAdNetwork::IsReady(const std::string& adUnitId) const
{
    const auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.state == UnitState::Ready;
}

// A ready or showing unit does start over: it loses its advert at once, and callbacks still
// scheduled for its show are dropped with the old generation.
void LocalAdNetwork::Load(const std::string& adUnitId, AdFormat format)
{
    Unit& unit = UnitFor(adUnitId, format);
    // A load under way is not asked again.
    if (unit.state == UnitState::Loading)
        return;
    StartLoad(unit);
}

void LocalAdNetwork::StartLoad(Unit& unit)
{
    // Raised before After is called, since After records the generation as it stands; in the other
    // order the new load would cancel itself.
    ++unit.generation;
    ++unit.loads;
    unit.state = UnitState::Loading;
    After(unit.script->loadFrames, unit, [this](Unit& loading) { Settle(loading); });
}

void LocalAdNetwork::Settle(Unit& unit)
{
    const std::vector<AdLoadOutcome>& loads = unit.script->loads;
    // The index stops at the last outcome, which then repeats: four outcomes are used as 0, 1, 2,
    // 3, 3 and so on. The list must not be empty, or size() - 1 would wrap.
    const AdLoadOutcome& outcome = loads[std::min(unit.nextLoad++, loads.size() - 1)];
    if (outcome.kind == AdLoadOutcome::Kind::Error)
    {
        ++unit.failures;
        unit.state = UnitState::Idle;
        Engine::Debug::LogWarning(
            Engine::Format("Ad unit {0} ({1}) failed to load: error {2}", unit.id, unit.format, outcome.code));
        Deliver(unit, CallbackKind::LoadFailed, outcome.code);
    }
    else
    {
        ++unit.fills;
        // A banner is on screen as soon as it fills; the others wait to be shown.
        unit.state = unit.format == AdFormat::Banner ? UnitState::Showing : UnitState::Ready;
        // A failure is delivered in the frame it settles, a fill at least one frame later, so the
        // ready flag shows before the callback. Without a value here no loaded callback comes.
        if (outcome.loadedCallbackFrames)
            After(*outcome.loadedCallbackFrames, unit, [this](Unit& filled) { Deliver(filled, CallbackKind::Loaded); });
    }
    // Counted from this outcome, whether fill or failure. The refresh raises the generation, so a
    // loaded callback held back longer than refreshFrames is dropped; at equal frames it still
    // goes out, being scheduled first.
    if (unit.format == AdFormat::Banner && unit.bannerCreated)
        After(unit.script->refreshFrames, unit, [this](Unit& banner) { StartLoad(banner); });
}

void LocalAdNetwork::Show(const std::string& adUnitId, AdFormat format)
{
    Unit& unit = UnitFor(adUnitId, format);
    if (unit.state != UnitState::Ready)
    {
        Engine::Debug::LogWarning(Engine::Format("Ad unit {0} ({1}) has no advert ready to show", unit.id, format));
        // Generation and state stay as they are, so a load under way still settles. A new load
        // begun before the next frame drops this failure.
        After(1, unit, [this](Unit& failed) { Deliver(failed, CallbackKind::DisplayFailed, NotReadyErrorCode); });
        return;
    }
    ++unit.generation;
    ++unit.shows;
    unit.state = UnitState::Showing;
    const std::vector<AdShowOutcome>& shows = unit.script->shows;
    const AdShowOutcome outcome = shows[std::min(unit.nextShow++, shows.size() - 1)];
    const int length = unit.script->showFrames;
    const bool rewarded = format == AdFormat::Rewarded;
    auto close = [this](Unit& shown)
    {
        shown.state = UnitState::Idle;
        Deliver(shown, CallbackKind::Hidden);
    };
    // With showFrames 10 and closeAfterFrames 4, a completed rewarded show gives displayed after 1
    // frame, the reward after 11 and hidden after 15. A completed interstitial gives displayed
    // after 1 and hidden after 11.
    switch (outcome.kind)
    {
    case AdShowOutcome::Kind::Fail:
        After(1, unit,
              [this, code = outcome.code](Unit& failed)
              {
                  failed.state = UnitState::Idle;
                  Deliver(failed, CallbackKind::DisplayFailed, code);
              });
        return;
    case AdShowOutcome::Kind::Close:
        After(1, unit, [this](Unit& shown) { Deliver(shown, CallbackKind::Displayed); });
        After(1 + length, unit, close);
        return;
    case AdShowOutcome::Kind::Complete:
    case AdShowOutcome::Kind::NoClose:
        After(1, unit, [this](Unit& shown) { Deliver(shown, CallbackKind::Displayed); });
        if (rewarded)
            After(1 + length, unit, [this](Unit& shown) { Deliver(shown, CallbackKind::Rewarded); });
        // With closeAfterFrames 0 the reward and the close fall in one frame, and the order of
        // these two calls keeps the reward first. After NoClose the unit stays in Showing until
        // another load starts.
        if (outcome.kind == AdShowOutcome::Kind::Complete)
            After(1 + length + (rewarded ? outcome.closeAfterFrames : 0), unit, close);
        return;
    }
}

// Does nothing for a banner that exists. One created again after DestroyBanner goes on in its
// script from where it stopped, as nextLoad is not reset.
void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition)
{
    Unit& unit = UnitFor(adUnitId, AdFormat::Banner);
    if (unit.bannerCreated)
        return;
    unit.bannerCreated = true;
    StartLoad(unit);
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, std::uint32_t rgba)
{
    UnitFor(adUnitId, AdFormat::Banner).bannerColor = rgba;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId)
{
    UnitFor(adUnitId, AdFormat::Banner).bannerVisible = true;
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId)
{
    UnitFor(adUnitId, AdFormat::Banner).bannerVisible = false;
}

void LocalAdNetwork::DestroyBanner(const std::string& adUnitId)
{
    Unit& unit = UnitFor(adUnitId, AdFormat::Banner);
    // Cuts off the pending load, its callback and the next refresh, which ends the refresh cycle.
    ++unit.generation;
    unit.bannerCreated = false;
    unit.bannerVisible = false;
    unit.state = UnitState::Idle;
}

bool LocalAdNetwork::bannerVisible(const std::string& adUnitId) const
{
    const auto found = units_.find(adUnitId);
    return found != units_.end() && found->second.bannerCreated && found->second.bannerVisible;
}

// Keeps the identifier and generation instead of the reference and compares them when due, so work
// from before a new load, show or destruction is skipped without a callback.
void LocalAdNetwork::After(int frames, Unit& unit, std::function<void(Unit&)> work)
{
    After(frames,
          [this, id = unit.id, generation = unit.generation, work = std::move(work)]
          {
              auto found = units_.find(id);
              if (found != units_.end() && found->second.generation == generation)
                  work(found->second);
          });
}

void LocalAdNetwork::After(int frames, std::function<void()> work)
{
    // Due at the latest in the next frame: what is asked during a frame never settles in it.
    schedule_.emplace(frame_ + std::max(frames, 1), std::move(work));
}

// Copies what the listeners need, so the delivery thread does not read units_ while the main
// thread changes it.
void LocalAdNetwork::Deliver(Unit& unit, CallbackKind kind, int code)
{
    Delivery delivery;
    delivery.kind = kind;
    delivery.format = unit.format;
    delivery.adUnitId = unit.id;
    delivery.code = code;
    delivery.info = AdInfo{unit.id, unit.script->network};
    Hand(std::move(delivery));
}

void LocalAdNetwork::Hand(Delivery delivery)
{
    {
        std::lock_guard lock(queueMutex_);
        if (stopping_)
            return;
        queue_.push_back(std::move(delivery));
        if (!thread_.joinable())
            thread_ = std::thread([this] { DeliveryLoop(); });
    }
    queueChanged_.notify_one();
}

void LocalAdNetwork::DeliveryLoop()
{
    std::unique_lock lock(queueMutex_);
    for (;;)
    {
        queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        Delivery delivery = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released; otherwise WaitUntilDelivered could find the queue empty
        // and return while listeners are still being called.
        delivering_ = true;
        lock.unlock();
        {
            std::lock_guard listeners(listenersMutex_);
            for (const Listener& listener : listeners_)
                Call(listener, delivery);
        }
        lock.lock();
        delivering_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
}

// Runs with listenersMutex_ held by DeliveryLoop. Empty callbacks are skipped because calling an
// empty std::function throws.
void LocalAdNetwork::Call(const Listener& listener, const Delivery& delivery) const
{
    if (delivery.kind == CallbackKind::Initialized)
    {
        if (listener.initialized && listener.onInitialized)
            listener.onInitialized();
        return;
    }
    if (listener.initialized || listener.format != delivery.format)
        return;
    const AdCallbacks& callbacks = listener.callbacks;
    const std::string& id = delivery.adUnitId;
    switch (delivery.kind)
    {
    case CallbackKind::Loaded:
        if (callbacks.loaded)
            callbacks.loaded(id, delivery.info);
        break;
    case CallbackKind::LoadFailed:
        if (callbacks.loadFailed)
            callbacks.loadFailed(id, delivery.code);
        break;
    case CallbackKind::Displayed:
        if (callbacks.displayed)
            callbacks.displayed(id, delivery.info);
        break;
    case CallbackKind::DisplayFailed:
        if (callbacks.displayFailed)
            callbacks.displayFailed(id, delivery.code, delivery.info);
        break;
    case CallbackKind::Clicked:
        if (callbacks.clicked)
            callbacks.clicked(id, delivery.info);
        break;
    case CallbackKind::Hidden:
        if (callbacks.hidden)
            callbacks.hidden(id, delivery.info);
        break;
    case CallbackKind::Rewarded:
        if (callbacks.receivedReward)
            callbacks.receivedReward(id, "coins", 1, delivery.info);
        break;
    case CallbackKind::Initialized:
        break;
    }
}

} // namespace Services
