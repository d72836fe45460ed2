/*
 * A TryShowRewardedVideo signal reaches OnRequest, which picks an answer and queues it with a
 * frame countdown; Tick counts the queue down and Deliver fires a VideoCompleted for what has come
 * due. Scripted and pending answers sit in two fixed arrays, each kept in arrival order. A
 * scripted answer is used up when the request arrives, not when it is delivered, so Script has to
 * be called before the request it is meant for.
 */
#include "core/standins/TryShowRewardedCommandStandIn.h"

#include "core/util/ads/AdSignals.h"
#include "core/util/debug/DebugSettings.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Debug.h"

#include <string>

namespace Kestrix::StandIns
{

using Util::Ads::Mediation::AdErrorState;
using Util::Ads::Mediation::AdSignals;

TryShowRewardedCommandStandIn::TryShowRewardedCommandStandIn(Di::SignalBus& signals,
                                                             Zoravel::Debugging::DebugSettings& debug)
    : signals_(signals), debug_(debug)
{
    // The handler captures this; request_ is the last member, so the subscription ends before the
    // queues are destroyed.
    request_ = signals_.Subscribe<AdSignals::TryShowRewardedVideo>(
        [this](const AdSignals::TryShowRewardedVideo& request) { OnRequest(request.type); });
}

void TryShowRewardedCommandStandIn::Script(Answer answer)
{
    if (scriptedCount_ == scripted_.size())
    {
        Engine::Debug::LogWarning("Rewarded advert stand-in: more than " + std::to_string(scripted_.size()) +
                                  " scripted answers; the last is dropped");
        return;
    }
    scripted_[scriptedCount_++] = answer;
}

void TryShowRewardedCommandStandIn::OnRequest(Placement placement)
{
    Answer answer;
    if (scriptedCount_ > 0)
    {
        // The oldest answer is taken and the rest move down: of three, entries 1 and 2 become 0
        // and 1.
        answer = scripted_[0];
        for (std::size_t i = 1; i < scriptedCount_; ++i)
            scripted_[i - 1] = scripted_[i];
        --scriptedCount_;
    }
    // Read after the script has been consumed, so the switch overrides even Silence and still uses
    // up one scripted answer.
    if (debug_.AlwaysFailAdImpressions)
        answer = Answer{Answer::Kind::Error, AdErrorState::Internal, Placement::None};
    if (answer.kind == Answer::Kind::Silence)
        return;

    const Pending pending{placement, answer, AnswerDelayFrames};
    if (pendingCount_ == pending_.size())
    {
        // Fired from within the request itself, without waiting for a Tick; a scripted answer just
        // taken for it is lost.
        Deliver({placement, Answer{Answer::Kind::Error, AdErrorState::Internal, Placement::None}, 0});
        return;
    }
    pending_[pendingCount_++] = pending;
}

void TryShowRewardedCommandStandIn::Tick()
{
    // Answers that come due are taken out before they are fired, so a feature that asks again
    // from its completion handler queues behind them.
    std::size_t kept = 0;
    std::array<Pending, MaxPending> due{};
    std::size_t dueCount = 0;
    for (std::size_t i = 0; i < pendingCount_; ++i)
    {
        auto& entry = pending_[i];
        // A countdown of 3 goes to 2, 1 and 0, so the third Tick delivers. kept never passes i, so
        // compacting in place overwrites no unread entry.
        if (--entry.framesLeft <= 0)
            due[dueCount++] = entry;
        else
            pending_[kept++] = entry;
    }
    // The count must be settled before delivery, because a handler that asks again appends at this
    // index.
    pendingCount_ = kept;
    for (std::size_t i = 0; i < dueCount; ++i)
        Deliver(due[i]);
}

void TryShowRewardedCommandStandIn::Deliver(const Pending& pending)
{
    // These starting values are already the Refused answer: no error and no reward.
    AdSignals::VideoCompleted completion{pending.placement, AdErrorState::None, false};
    switch (pending.answer.kind)
    {
    case Answer::Kind::Granted:
        completion.grantReward = true;
        break;
    case Answer::Kind::Refused:
        break;
    case Answer::Kind::Error:
        completion.error = pending.answer.error;
        break;
    case Answer::Kind::OtherPlacement:
        completion.type = pending.answer.otherPlacement;
        completion.grantReward = true;
        break;
    case Answer::Kind::Silence:
        return;
    }
    signals_.Fire(completion);
}

} // namespace Kestrix::StandIns
