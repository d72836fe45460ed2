#pragma once

#include "core/save/CoreSettings.h"
#include "core/settings/ServerSettingsFixture.test.h"
#include "core/testing/RecordingRecordSaveManager.h"
#include "core/testing/RecordingSaveManager.h"
#include "monetisation/ads/AdMediator.h"
#include "monetisation/ads/AdTestKit.test.h"
#include "platform/timer/TimerManager.h"

#include <string>

namespace Kestrix::Util::Ads::Testing
{

// The real mediator on scripted units (one of each type, standard tier), started and filled, with
// the player records and the timers of a world scene: what the advert features stand on.
class AdFeatureFixture : public Util::Tests::ServerSettingsFixture
{
protected:
    using AdSignals = Mediation::AdSignals;

    // Consent, the SDK's start, and every unit loaded.
    void StartMediator()
    {
        mediator.ConsentGranted();
        bus().Fire(AdSignals::AdSDKInited{});
        Tick(Mediation::AdMediator::PauseTickDelay);
        FillAll();
    }
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            mediator.Tick();
    }
    // Runs every queued load and lets each network fill.
    void FillAll()
    {
        for (int i = 0; i < 1000 && mediator.QueuedLoads() > 0; ++i)
            Tick();
        for (auto& [id, unit] : factory.units)
            if (unit->AdPlacementState() == Mediation::AdPlacementState::Preloading)
            {
                unit->ready = true;
                unit->AdLoaded();
            }
        Tick();
    }
    Mediation::Testing::ScriptedUnit& Unit(const std::string& id) { return *factory.units.at(id); }
    // The running rewarded advert is watched to its end (granted) or closed early, then closes.
    void FinishRewarded(bool watched)
    {
        if (watched)
            Unit("r1").AdRewarded();
        Unit("r1").UserClosed();
    }

    Di::SignalBus& bus() { return probe.bus; }

    Zoravel::Debugging::DebugSettings debugSettings;
    Mediation::AdEventNameOverride eventNames;
    Mediation::Testing::AdSignalsProbe probe;
    Kestrix::Testing::RecordingRecordSaveManager<SaveData::CoreSettings> coreSettings;
    Kestrix::Testing::RecordingSaveManager saves;
    Mediation::Testing::FakeSdkData sdk;
    Mediation::Testing::ScriptedFactory factory{
        {analytics, debugSettings, probe.bus, eventNames, harness.runtime().time()}};
    Mediation::AdMediator mediator{sdk,       factory,   coreSettings, probe.bus,
                                   lifecycle, analytics, *settings,    harness.runtime().time()};
    Timers::TimerManager timers{harness.runtime()};
};

} // namespace Kestrix::Util::Ads::Testing
