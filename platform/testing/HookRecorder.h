/*
 * Turns the engine's hook calls into lines of text, so a test can compare their order across
 * several objects that share one journal. The overrides go through Record, which appends the line
 * and then runs the test's action for that hook, if one is set. The per-frame hooks write only
 * while recordFrames is true.
 */
#pragma once

#include "platform/engine/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing
{

// A behaviour that writes "<label>.<Hook>" to a shared journal for every hook it receives, and
// can run a test's action inside a hook.
class HookRecorder : public Behaviour
{
public:
    // Keeps a reference to the journal, not a copy, so the journal must outlive the recorder up to
    // and including its OnDestroy.
    HookRecorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label))
    {
    }

    std::function<void()> onAwake;
    std::function<void()> onEnable;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onDisable;
    std::function<void()> onDestroy;
    bool recordFrames = true;

    const std::string& label() const { return label_; }

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override
    {
        if (recordFrames)
            Record("FixedUpdate", nullptr);
    }
    void Update() override
    {
        // With recordFrames off the action still runs, so a test can act on every update without
        // filling the journal.
        if (recordFrames)
            Record("Update", onUpdate);
        else if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override
    {
        if (recordFrames)
            Record("LateUpdate", nullptr);
    }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override
    {
        Record(paused ? "Pause(true)" : "Pause(false)", nullptr);
    }
    void OnApplicationFocus(bool focused) override
    {
        Record(focused ? "Focus(true)" : "Focus(false)", nullptr);
    }
    void OnApplicationQuit() override { Record("Quit", nullptr); }

private:
    void Record(const char* hook, const std::function<void()>& action)
    {
        // The line goes in before the action runs, so whatever the action causes to be journalled
        // comes after it.
        journal_.push_back(label_ + "." + hook);
        if (action)
            action();
    }

    std::vector<std::string>& journal_;
    std::string label_;
};

} // namespace Engine::Testing
