#pragma once

#include "core/views/dialogs/QuestionPopupView.h"
#include "platform/di/Deps.h"
#include "platform/di/IInitializable.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/runtime/DateTime.h"

namespace Engine
{
class Application;
}

namespace Kestrix::Localization
{
class ILocalizedTextProvider;
}

namespace Kestrix::SaveData
{
class ISaveManager;
}

namespace Kestrix::Util
{
class IApplicationLifecycle;
class IServerSettings;
class ITimeProvider;
} // namespace Kestrix::Util

namespace Kestrix::System
{

// Sends outdated versions to the store. Below the remote ForcedVersion a question with only a
// yes button blocks play, asked again at every check once it has closed; below PromptVersion an
// optional update is offered at most every 180 minutes within a run. Checks run at the start,
// on every settings update and on every resume, never during the first-run tutorial.
class ForcedUpdate final : public Di::IInitializable
{
public:
    static constexpr double PromptIntervalMinutes = 180.0;
    static constexpr const char* StorePrefix = "market://details?id=";

    using Interfaces = Di::Implements<Di::IInitializable>;
    using Inject = Di::Deps<Util::IServerSettings&, Util::IApplicationLifecycle&, Views::QuestionPopupView::Factory&,
                            const Zoravel::Data::GameData&, const Localization::ILocalizedTextProvider&,
                            SaveData::ISaveManager&, Util::ITimeProvider&, Engine::Application&>;

    ForcedUpdate(Util::IServerSettings& settings, Util::IApplicationLifecycle& lifecycle,
                 Views::QuestionPopupView::Factory& popupFactory, const Zoravel::Data::GameData& gameData,
                 const Localization::ILocalizedTextProvider& texts, SaveData::ISaveManager& saveManager,
                 Util::ITimeProvider& time, Engine::Application& application);

    void Initialize() override;

    void ShowUpdatePrompt(Util::IServerSettings& settings);
    void DownloadUpdate();
    void CancelUpdate();

private:
    Views::QuestionPopupView& NewPrompt();
    bool PromptOpen() const;

    Util::IServerSettings& settings_;
    Views::QuestionPopupView::Factory& popupFactory_;
    const Zoravel::Data::GameData& gameData_;
    const Localization::ILocalizedTextProvider& texts_;
    SaveData::ISaveManager& saveManager_;
    Util::ITimeProvider& time_;
    Engine::Application& application_;
    Engine::Ref<Views::QuestionPopupView> prompt_;
    Engine::DateTime lastUpdatePrompt_;
    Engine::ScopedConnection paused_;
    Engine::ScopedConnection settingsUpdated_;
};

} // namespace Kestrix::System
