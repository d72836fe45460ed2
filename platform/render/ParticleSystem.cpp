/*
 * Runs a particle effect as a list of ages, oldest first, plus a clock and a few play flags.
 * Update passes the frame's time to Advance, which ages the particles, drops the expired ones,
 * moves the clock and emits new ones; Simulate drives the same Advance in small steps. The play
 * controls go through ForEach, which applies a change to this system alone or across its object's
 * hierarchy. playing_ can outlast emitting_: a run that does not loop keeps playing until its last
 * particle dies.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine
{

template <class Call>
void ParticleSystem::ForEach(bool withChildren, Call call)
{
    if (!withChildren)
    {
        call(*this);
        return;
    }
    // In place: a list of the systems would cost an allocation on every call.
    gameObject().VisitHierarchy(true,
                                [&call](GameObject& object)
                                {
                                    // An object may hold several systems, so all its components
                                    // are tried. Returning true lets the visit go on.
                                    for (std::size_t i = 0; i < object.componentCount(); ++i)
                                        if (auto* system = dynamic_cast<ParticleSystem*>(&object.GetComponentAt(i)))
                                            call(*system);
                                    return true;
                                });
}

void ParticleSystem::SetDuration(float seconds)
{
    // Written as a negation so that NaN is refused too. Advance relies on a positive duration for
    // its fmod.
    if (!(seconds > 0.0f))
        throw std::invalid_argument("ParticleSystem: the duration must be positive");
    duration_ = seconds;
}

void ParticleSystem::Play(bool withChildren)
{
    ForEach(withChildren,
            [](ParticleSystem& system)
            {
                // A running system is left alone, a paused one goes on from its time, and a
                // stopped one starts from zero. Ages are not touched, so particles left from an
                // earlier run live on.
                if (!system.playing_ || system.paused_)
                {
                    if (!system.paused_)
                    {
                        system.time_ = 0.0f;
                        system.toEmit_ = 0.0f;
                    }
                    system.playing_ = true;
                    system.emitting_ = true;
                }
                system.paused_ = false;
            });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior)
{
    ForEach(withChildren,
            [behavior](ParticleSystem& system)
            {
                system.playing_ = false;
                // Advance does nothing while paused_ is set, so it is cleared here to let the
                // remaining particles age and die after the stop.
                system.paused_ = false;
                system.emitting_ = false;
                system.time_ = 0.0f;
                if (behavior == StopBehavior::StopEmittingAndClear)
                    system.ages_.clear();
            });
}

void ParticleSystem::Pause(bool withChildren)
{
    ForEach(withChildren,
            [](ParticleSystem& system)
            {
                if (system.playing_)
                    system.paused_ = true;
            });
}

void ParticleSystem::Clear(bool withChildren)
{
    ForEach(withChildren, [](ParticleSystem& system) { system.ages_.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart)
{
    ForEach(withChildren,
            [seconds, restart](ParticleSystem& system)
            {
                if (restart)
                {
                    system.ages_.clear();
                    system.time_ = 0.0f;
                    system.toEmit_ = 0.0f;
                    system.playing_ = true;
                    system.emitting_ = true;
                }
                // Lifts the pause that an earlier Simulate left, or Advance would ignore the steps
                // below.
                system.paused_ = false;
                // Small steps keep particles that are born and die within the span honest.
                constexpr float step = 1.0f / 30.0f;
                // The last step takes the remainder: 0.05 s runs as 1/30 s and then about 0.017 s.
                for (float left = seconds; left > 0.0f; left -= step)
                    system.Advance(std::min(step, left));
                // A run that ended within the span has already stopped playing and is not marked
                // paused.
                if (system.playing_)
                    system.paused_ = true;
            });
}

bool ParticleSystem::IsAlive(bool withChildren) const
{
    const auto alive = [](const ParticleSystem& system)
    { return (system.playing_ && system.emitting_) || !system.ages_.empty(); };
    if (!withChildren)
        return alive(*this);
    // The visitor returns false at the first living system, which ends the search and makes the
    // whole visit false.
    const bool allDead = gameObject().VisitHierarchy(
        true,
        [&alive](GameObject& object)
        {
            for (std::size_t i = 0; i < object.componentCount(); ++i)
                if (auto* system = dynamic_cast<const ParticleSystem*>(&object.GetComponentAt(i)); system && alive(*system))
                    return false;
            return true;
        });
    return !allDead;
}

void ParticleSystem::Advance(float deltaTime)
{
    if (paused_ || deltaTime <= 0.0f)
        return;
    // All ages grow by the same amount and new particles join at the back, so the order stays
    // oldest first, as particleAges promises.
    for (float& age : ages_)
        age += deltaTime;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime_; });
    if (!playing_ || !emitting_)
    {
        // A finished run stops playing only when its last particle is gone.
        if (playing_ && ages_.empty())
            playing_ = false;
        return;
    }
    // The part of this step that emits. For a 5 s run without looping, a step from 4.9 to 5.1
    // emits for 0.1 s only.
    float emitFor = deltaTime;
    time_ += deltaTime;
    if (time_ >= duration_)
    {
        if (loop_)
        {
            // Keeps the surplus, so with a duration of 5 a time of 5.2 becomes 0.2.
            time_ = std::fmod(time_, duration_);
        }
        else
        {
            // The run is over: emission stops, the last particles live on.
            emitFor -= time_ - duration_;
            time_ = duration_;
            emitting_ = false;
        }
    }
    // Fractions carry over between steps: at rate 10, steps of 0.04 s add 0.4 each, so the third
    // reaches 1.2, emits one particle and keeps 0.2.
    toEmit_ += rate_ * std::max(0.0f, emitFor);
    // Room at once for as many as can live together, so that a replayed effect never grows it.
    if (toEmit_ >= 1.0f && ages_.capacity() == 0)
        ages_.reserve(static_cast<std::size_t>(
            std::clamp(std::ceil(rate_ * startLifetime_) + 1.0f, 1.0f, static_cast<float>(std::max(1, maxParticles_)))));
    while (toEmit_ >= 1.0f)
    {
        toEmit_ -= 1.0f;
        // At the limit the particle is skipped but its share of toEmit_ is still spent, so no
        // backlog bursts out later. emitted_ counts only particles really added, which
        // firstParticleSerial needs.
        if (static_cast<int>(ages_.size()) < maxParticles_)
        {
            ages_.push_back(0.0f);
            ++emitted_;
        }
    }
    if (!emitting_ && ages_.empty())
        playing_ = false;
}

void ParticleSystem::OnEnable()
{
    // As the engine does: a play-on-awake effect starts again each time its object comes on.
    if (playOnAwake_)
    {
        // With both flags cleared, Play sees a stopped system and starts from zero instead of
        // resuming.
        ages_.clear();
        playing_ = paused_ = false;
        Play(false);
    }
}

void ParticleSystem::Update()
{
    const Time& time = runtime().time();
    Advance(unscaled_ ? time.unscaledDeltaTime() : time.deltaTime());
}

} // namespace Engine
