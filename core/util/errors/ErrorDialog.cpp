/*
 * Builds a support mail and opens it as a link through the application. ContactSupport gathers the
 * last incident id, the facts of the save folder, the application version and the support address,
 * and SupportMail turns them into the link. A missing or unreadable address is logged and left
 * empty, so it does not stop the mail.
 */
#include "core/util/errors/ErrorDialog.h"

#include "core/save/SavePath.h"
#include "core/save/session/IPlayerSessionData.h"
#include "core/util/errors/SupportMail.h"
#include "core/util/errors/SupportSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetLoaders.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/runtime/Guid.h"

namespace Kestrix::Util
{

namespace
{

// Without the setting the mail still opens, and the player can fill in the address.
std::string SupportAddress(Engine::Runtime& runtime)
{
    try
    {
        SupportSettings::RegisterLoader(runtime.loaders());
        if (const auto settings = runtime.resources().Load<SupportSettings>(SupportSettings::ResourcePath))
            return settings->SupportAddress;
        Engine::Debug::LogError("No support address at " + std::string(SupportSettings::ResourcePath));
    }
    catch (const std::exception& e)
    {
        Engine::Debug::LogError("Unreadable support settings: " + std::string(e.what()));
    }
    // Reached both when the resource is missing and when loading throws; the link then has nothing
    // between "mailto:" and "?subject=".
    return {};
}

} // namespace

void ErrorDialog::ContactSupport()
{
    const Engine::Guid incidentId = services_ ? services_->sessionData.LastIncidentId() : Engine::Guid();
    const std::string subject = SupportMail::Subject(incidentId);
    const std::string body = SupportMail::Body(SaveData::SavePath::Get(), runtime().application().version());
    const std::string address = SupportAddress(runtime());
    Engine::Debug::Log("Sending support email");
    runtime().application().OpenURL(SupportMail::Link(address, subject, body));
}

} // namespace Kestrix::Util
