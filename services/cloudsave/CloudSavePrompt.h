#pragma once

#include "core/cloudsave/CloudSaveBundle.h"
#include "platform/di/Deps.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"

namespace Engine
{
class SceneManager;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::CloudSave
{

class ICloudSave;

namespace Views
{
class SavePickerView;
}

// Opens the save picker when a cloud fetch finds saves of more than one device, once the
// first-run tutorial is over (or in the build's first scene), and not again while it is open.
class CloudSavePrompt final : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr int TutorialDone = 6;

    using Interfaces = Di::Implements<Di::IInitializable, Di::IDisposable>;
    using Inject = Di::Deps<ICloudSave&, Views::SavePickerView&, SaveData::ISaveManager&, Engine::SceneManager&>;

    CloudSavePrompt(ICloudSave& cloudSave, Views::SavePickerView& picker, SaveData::ISaveManager& saveManager,
                    Engine::SceneManager& scenes);

    void Initialize() override;
    void Dispose() override;

private:
    void OnCloudSaveFound(const CloudSaveBundles& bundles);

    ICloudSave& cloudSave_;
    Views::SavePickerView& picker_;
    SaveData::ISaveManager& saveManager_;
    Engine::SceneManager& scenes_;
    Engine::ScopedConnection found_;
};

} // namespace Kestrix::CloudSave
