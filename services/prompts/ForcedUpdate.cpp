/*
 * Compares the app's version with two remote versions and opens a question that leads to the
 * store. Initialize and the constructor's two subscriptions all end in ShowUpdatePrompt, which
 * tests the forced version first and reaches the optional one only when the forced one does not
 * apply. Both questions come from NewPrompt, which keeps the popup in prompt_ so that PromptOpen
 * and CancelUpdate can find it later.
 */
#include "services/prompts/ForcedUpdate.h"

#include "core/data/GameData.h"
#include "core/save/IPlayerData.h"
#include "core/save/ISaveManager.h"
#include "core/settings/IServerSettings.h"
#include "core/util/lifecycle/IApplicationLifecycle.h"
#include "core/util/lifecycle/ITimeProvider.h"
#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/views/IconSprite.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Version.h"

#include <optional>

namespace Kestrix::System
{

namespace
{

// Progress 5 still blocks the questions; 6 and above lets them through.
constexpr int TutorialFinished = 6;

// A text that does not parse is absent, and an absent version exceeds nothing.
bool Exceeds(const std::optional<Engine::Version>& version, const std::optional<Engine::Version>& app)
{
    // Strictly greater: "1.3" exceeds "1.2.0", but an app at exactly the remote version is not
    // asked.
    return version && app && *version > *app;
}

} // namespace

ForcedUpdate::ForcedUpdate(Util::IServerSettings& settings, Util::IApplicationLifecycle& lifecycle,
                           Views::QuestionPopupView::Factory& popupFactory, const Zoravel::Data::GameData& gameData,
                           const Localization::ILocalizedTextProvider& texts, SaveData::ISaveManager& saveManager,
                           Util::ITimeProvider& time, Engine::Application& application)
    : settings_(settings), popupFactory_(popupFactory), gameData_(gameData), texts_(texts),
      saveManager_(saveManager), time_(time), application_(application)
{
    paused_ = lifecycle.OnApplicationPaused().Add(
        [this](bool paused)
        {
            // The signal fires for both directions; only the return from a pause runs a check.
            if (!paused)
                ShowUpdatePrompt(settings_);
        });
    settingsUpdated_ =
        settings.OnSettingsUpdated().Add([this](Util::IServerSettings& updated) { ShowUpdatePrompt(updated); });
}

void ForcedUpdate::Initialize()
{
    ShowUpdatePrompt(settings_);
}

void ForcedUpdate::ShowUpdatePrompt(Util::IServerSettings& settings)
{
    const SaveData::IPlayerData& data = saveManager_.PlayerData();
    if (data.TutorialProgress < TutorialFinished || data.TutorialActive)
        return;

    const std::string appText = application_.version();
    const std::string forcedText = settings.ForcedVersion();
    const std::string promptText = settings.PromptVersion();
    Engine::Debug::Log(Engine::Format("ForcedUpdate: {0} {1} {2}", appText, forcedText, promptText));
    const auto app = Engine::Version::TryParse(appText);

    // The remote texts are read again at each check, so a changed version takes effect without a
    // restart.
    if (Exceeds(Engine::Version::TryParse(forcedText), app))
    {
        // Resumes and settings updates come while the question may still be open: one at a time.
        if (PromptOpen())
            return;
        NewPrompt().Display(texts_.GetLocalString("FORCED_UPDATE"), Views::IconSprite(gameData_.DownloadIcon),
                            [this] { DownloadUpdate(); }, std::nullopt);
        // Leaves here even though the optional version may also be newer, so the two questions
        // never come from one check.
        return;
    }

    const Engine::DateTime now = time_.Now();
    // The last offer is held in memory alone, so the wait does not carry over to the next run.
    // Exactly 180 minutes is still too early.
    const double minutes = (now - lastUpdatePrompt_).TotalMinutes();
    if (Exceeds(Engine::Version::TryParse(promptText), app) && minutes > PromptIntervalMinutes)
    {
        Engine::Debug::Log(Engine::Format("Forced update interval: {0}", minutes));
        NewPrompt().Display(texts_.GetLocalString("OPTIONAL_UPDATE"), Views::IconSprite(gameData_.DownloadIcon),
                            [this] { DownloadUpdate(); }, [this] { CancelUpdate(); }, std::nullopt);
        // Stamped when the question opens, not when it is answered, so an unanswered offer starts
        // the wait too.
        lastUpdatePrompt_ = now;
    }
}

Views::QuestionPopupView& ForcedUpdate::NewPrompt()
{
    Views::QuestionPopupView& popup = popupFactory_.Create();
    // Looked up for each popup; without that canvas the popup keeps the parent the factory gave
    // it.
    if (Engine::GameObject* canvas = popup.runtime().scenes().Find("CameraCanvas"))
        popup.transform().SetParent(&canvas->transform(), false);
    popup.SetDestroyOnClose(true);
    prompt_ = popup;
    return popup;
}

bool ForcedUpdate::PromptOpen() const
{
    // A popup already marked for destruction counts as closed, though its object may still exist
    // for a moment.
    return prompt_ && !prompt_->gameObject().IsMarkedForDestroy();
}

void ForcedUpdate::DownloadUpdate()
{
    application_.OpenURL(StorePrefix + application_.identifier());
}

void ForcedUpdate::CancelUpdate()
{
    if (PromptOpen())
        prompt_->Close();
}

} // namespace Kestrix::System
