/*
 * Compares the current data folder with the remembered one at start and reports a difference to
 * analytics and the error log. An empty preference means no folder is remembered yet: the current
 * one is stored and nothing is reported. After a report the new folder is stored, so the next
 * start is quiet unless the folder changes again.
 */
#include "core/save/PersistentDataPathMonitor.h"

#include "core/analytics/IAnalyticsProvider.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace Kestrix::SaveData
{

namespace
{
constexpr const char* StoredPathKey = "PersistentDataPath";
}

PersistentDataPathMonitor::PersistentDataPathMonitor(Analytics::IAnalyticsProvider& analytics,
                                                     Engine::Application& application,
                                                     Engine::PlayerPrefs& prefs)
    : analytics_(analytics), application_(application), prefs_(prefs)
{
}

void PersistentDataPathMonitor::Initialize()
{
    const std::string current = application_.persistentDataPath().string();
    std::string stored = GetStoredSavePath();
    if (stored.empty())
    {
        SetStoredSavePath(current);
        // Makes the comparison below come out equal on a first start.
        stored = current;
    }
    if (stored != current)
    {
        analytics_.LogEvent("DataPathChanged", {{"StoredSavePath", stored}, {"CurrentSavePath", current}});
        Engine::Debug::LogError("Persistent data path changed from " + stored + " to " + current);
        SetStoredSavePath(current);
    }
}

std::string PersistentDataPathMonitor::GetStoredSavePath() const
{
    return prefs_.GetString(StoredPathKey);
}

void PersistentDataPathMonitor::SetStoredSavePath(const std::string& path)
{
    prefs_.SetString(StoredPathKey, path);
    prefs_.Save();
}

} // namespace Kestrix::SaveData
