/*
 * Gives out on-screen texts by token from one language's table. Construction settles the language,
 * publishes it in the file-level variable and fills localStrings_; lookups afterwards read that
 * map alone, so a later SetCurrentLanguage changes what CurrentLanguage reports but not the texts
 * of a provider already built. The static folder and token helpers need no provider and work on
 * the running engine's folder on disk.
 */
#include "core/util/localization/LocalizedTextProvider.h"

#include "core/data/GameData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Device.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TextAsset.h"
#include "platform/runtime/Enum.h"

#include <fstream>
#include <stdexcept>

namespace Kestrix::Localization
{

namespace
{
// Process-wide, as remote texts and the feed path read it without a provider at hand.
Language currentLanguage = Language::Auto;
} // namespace

LocalizedTextProvider::LocalizedTextProvider(const Zoravel::Data::GameData& gameData,
                                             Engine::Runtime& runtime)
    : LocalizedTextProvider(gameData.LanguageOverride, runtime.resources(), runtime.device())
{
}

// The device is kept by reference and must outlive the provider, because DetectLanguage reads it
// again on every call; resources is needed during construction alone.
LocalizedTextProvider::LocalizedTextProvider(Language languageOverride, Engine::Resources& resources,
                                             const Engine::Device& device)
    : device_(device)
{
    const Language language = languageOverride == Language::Auto ? DetectLanguage() : languageOverride;
    SetCurrentLanguage(language);
    // The enumerator's name is the resource's name: Language::de loads "Strings/de", so the two
    // must be renamed together.
    const std::string path = "Strings/" + Engine::EnumToString(language);
    if (const auto table = resources.Load<Engine::TextAsset>(path))
        localStrings_ = StringTable::Parse(table->text);
    else
        Engine::Debug::LogError("No text table at " + path);
}

Language LocalizedTextProvider::DetectLanguage() const
{
    return FromSystemLanguage(device_.systemLanguage());
}

std::string LocalizedTextProvider::GetLocalString(std::string_view stringKey) const
{
    // The map's std::less<> comparator lets a string_view be searched without first building a
    // std::string.
    if (const auto found = localStrings_.find(stringKey); found != localStrings_.end())
        return found->second;
    return "$" + std::string(stringKey) + "$";
}

Language LocalizedTextProvider::CurrentLanguage()
{
    return currentLanguage;
}

void LocalizedTextProvider::SetCurrentLanguage(Language language)
{
    currentLanguage = language;
}

std::filesystem::path LocalizedTextProvider::StringsPath()
{
    const Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime == nullptr)
        throw std::logic_error("the text tables' folder is asked for before the engine runs");
    return runtime->resources().root() / "Strings";
}

std::vector<std::string> LocalizedTextProvider::GetTokenIds()
{
    std::vector<std::string> tokens;
    // If the file cannot be opened, the first getline fails and the result is an empty list.
    std::ifstream in(StringsPath() / "en.csv");
    std::string line;
    while (std::getline(in, line))
    {
        // Without this, a line that has no comma would keep the "\r" as part of its token.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // With no comma, find returns npos and substr then takes the whole line.
        tokens.push_back(line.substr(0, line.find(',')));
    }
    return tokens;
}

Language LocalizedTextProvider::FromSystemLanguage(Engine::SystemLanguage systemLanguage)
{
    switch (systemLanguage)
    {
    case Engine::SystemLanguage::German:
        return Language::de;
    case Engine::SystemLanguage::French:
        return Language::fr;
    case Engine::SystemLanguage::Thai:
        return Language::th;
    default:
        return Language::en;
    }
}

} // namespace Kestrix::Localization
