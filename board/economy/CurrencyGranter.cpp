/*
 * Computes what the animals on the board earn and pays it into the wallet, along two separate
 * paths. Initialize arms a timer whose callback, GrantCoins, sums the board, pays, saves and arms
 * the timer again. Tick, in contrast, drains the pending bonus a little each frame. Summing the
 * board also spawns the heart pulses, so asking for the income has a visible side effect. Both the
 * pulse label and the payment take their number from GetGenRate, which keeps them in agreement.
 */
#include "board/economy/CurrencyGranter.h"

#include "board/economy/IActiveBoosts.h"
#include "board/economy/ICurrencyTracker.h"
#include "board/grid/AnimalTile.h"
#include "board/grid/ISnapGrid.h"
#include "core/data/worlds/AnimalData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/util/formatting/NumberFormatter.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/timer/TimerManager.h"

#include <algorithm>
#include <exception>

namespace Zoravel::Game
{

CurrencyGranter::CurrencyGranter(Kestrix::Util::ITimeProvider& time,
                                 Kestrix::Util::NumberFormatter& formatter,
                                 HeartParticles::Pool& heartParticles, ISnapGrid& board,
                                 Kestrix::SaveData::ISaveManager& saveManager, IActiveBoosts& boosts,
                                 ICurrencyTracker& wallet, Timers::TimerManager& timers,
                                 Engine::Runtime& runtime)
    : time_(time), formatter_(formatter), heartParticles_(heartParticles), board_(board),
      saveManager_(saveManager), boosts_(boosts), wallet_(wallet), timers_(timers), runtime_(runtime)
{
}

float CurrencyGranter::GetCurrencyMultiplier()
{
    return boosts_.TotalMultiplier();
}

float CurrencyGranter::GetCurrencyPerSecond()
{
    // Read once, so every tile in this sum gets the same multiplier.
    const float multiplier = boosts_.TotalMultiplier();
    float total = 0.0f;
    for (const auto& [index, ref] : board_.Slots())
    {
        AnimalTile* tile = ref.Get();
        if (tile == nullptr)
            continue;
        // A hatched animal earns and may pulse, a NewAnimal container earns without a pulse, and
        // every other container adds nothing.
        const ContainerType container = tile->GetContainerType();
        if (container == ContainerType::None)
            total += GetCurrencyPerSecond(*tile, multiplier);
        else if (container == ContainerType::NewAnimal)
            total += GetGenRate(*tile, multiplier);
    }
    return total;
}

float CurrencyGranter::GetCurrencyPerSecond(AnimalTile& animal, float currencyMultiplier)
{
    try
    {
        SpawnHearts(animal, currencyMultiplier);
    }
    catch (...)
    {
        // A missing pulse never costs the player the animal's hearts.
        Engine::Debug::LogException(std::current_exception());
    }
    return GetGenRate(animal, currencyMultiplier);
}

float CurrencyGranter::GetGenRate(const AnimalTile& animal, float currencyMultiplier) const
{
    const float rate = animal.Data().CurrencyGeneratedPerSecond() * currencyMultiplier;
    const int topLevelAnimals = board_.MaxAnimalCount();
    // The count check also guards the division below. With a rate of 54, 3 merges and 2 top-level
    // animals, each earns 54 x 5 / 2 = 135, so the pair makes 270: five times the rate.
    if (board_.IsMaxLevel(animal) && topLevelAnimals > 0)
    {
        // Every top-level merge adds one more base rate, shared among the top-level animals.
        const int merges = saveManager_.PlayerData().MaxLevelMerges;
        return rate * static_cast<float>(merges + topLevelAnimals) / static_cast<float>(topLevelAnimals);
    }
    return rate;
}

void CurrencyGranter::SpawnHearts(AnimalTile& animal, float currencyMultiplier)
{
    const float now = time_.GameTime();
    // The gap must be longer than the interval; at exactly HeartInterval there is still no pulse.
    if (HeartInterval >= now - animal.LastCurrencyPulse)
        return;
    const std::string& label = LabelFor(GetGenRate(animal, currencyMultiplier));
    HeartParticles& pulse = heartParticles_.Spawn(label, animal.transform().position());
    pulse.ParentTransform = animal.transform();
    // Stamped only after the spawn succeeded. If Spawn throws, the old time stays and the next
    // income calculation tries again.
    animal.LastCurrencyPulse = now;
}

// Formats each distinct rate once and keeps the text for the life of the granter. Map nodes do not
// move on insertion, so a returned reference stays valid while later labels are added.
const std::string& CurrencyGranter::LabelFor(float rate)
{
    const auto found = labelCache_.find(rate);
    if (found != labelCache_.end())
        return found->second;
    return labelCache_.emplace(rate, formatter_.ToKmb(rate, true, false)).first->second;
}

// With nothing pending, a bonus of 100 sets the pace to 100 / 2.5 = 40 hearts a second.
void CurrencyGranter::AddCoinsPending(float bonusAmount)
{
    coinsPending_ += bonusAmount;
    // The whole remaining amount: a new bonus restarts the spread for everything pending.
    coinsPendingPerSecond_ = coinsPending_ / PendingSpreadSeconds;
}

void CurrencyGranter::Initialize()
{
    ArmPayment();
}

void CurrencyGranter::Tick()
{
    // With nothing pending the wallet is not called at all, which spares a balance update on every
    // idle frame.
    if (coinsPending_ <= 0.0f)
        return;
    const float step = coinsPendingPerSecond_ * runtime_.time().deltaTime();
    // The last step is cut to what is left, so the total paid never exceeds the bonus, however
    // long the frame was.
    const float paid = std::min(step, coinsPending_);
    // Reduced before the wallet call, so an amount is not paid twice if that call throws. The
    // final step writes an exact zero, which the check at the top relies on.
    coinsPending_ = step >= coinsPending_ ? 0.0f : coinsPending_ - paid;
    wallet_.AddCoins(paid);
}

void CurrencyGranter::ArmPayment()
{
    // The first call registers the timer and later calls restart that same one, so a single
    // payment is due at a time.
    if (timer_)
        timer_.Restart();
    else
        timer_ = timers_.Register(PaymentIntervalSeconds, [this] { GrantCoins(); });
}

void CurrencyGranter::GrantCoins()
{
    try
    {
        // If this sum or the wallet throws, the exit time, the save request and the event below
        // are all skipped for that second.
        const float amount = GetCurrencyPerSecond();
        wallet_.AddCoins(amount);
        // Stamped before the save is requested, so that the request covers the new time.
        saveManager_.PlayerData().LastExitTime = time_.Now();
        saveManager_.RequestSave();
        coinRateUpdated_.Invoke(amount);
    }
    catch (...)
    {
        Engine::Debug::LogException(std::current_exception());
    }
    // Armed whatever happened above: one bad step never stops the income for the scene.
    ArmPayment();
}

} // namespace Zoravel::Game
