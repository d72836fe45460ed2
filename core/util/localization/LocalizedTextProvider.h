#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/localization/StringTable.h"
#include "platform/di/Deps.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{
class Device;
class Resources;
class Runtime;
enum class SystemLanguage;
} // namespace Engine

namespace Zoravel::Data
{
class GameData;
}

namespace Kestrix::Localization
{

// Chooses the language once, when it is built (the game data's override, else the device's
// language), makes it the process-wide current language and loads that language's table from
// the text resource "Strings/<language>". A missing table is logged; every token then shows
// between "$" signs.
class LocalizedTextProvider final : public ILocalizedTextProvider
{
public:
    using Interfaces = Di::Implements<ILocalizedTextProvider>;
    using Inject = Di::Deps<const Zoravel::Data::GameData&, Engine::Runtime&>;

    // With the game data's language override and the running engine's resources and device.
    LocalizedTextProvider(const Zoravel::Data::GameData& gameData, Engine::Runtime& runtime);
    LocalizedTextProvider(Language languageOverride, Engine::Resources& resources,
                          const Engine::Device& device);

    const StringTable::Map& LocalStrings() const override { return localStrings_; }
    Language DetectLanguage() const override;
    std::string GetLocalString(std::string_view stringKey) const override;

    // The language of the texts on screen and of remote texts: `Auto` until the first provider
    // is built.
    static Language CurrentLanguage();
    static void SetCurrentLanguage(Language language);

    // The development folder of the text tables: "<assets>/Resources/Strings" of the running engine.
    static std::filesystem::path StringsPath();
    // For tools: the text before the first comma of every line of the English development table
    // "en.csv" in StringsPath (the whole line when it has none), comments and empty lines
    // included. The game does not call it.
    static std::vector<std::string> GetTokenIds();

    // English for every language the game has no table for.
    static Language FromSystemLanguage(Engine::SystemLanguage systemLanguage);

private:
    const Engine::Device& device_;
    StringTable::Map localStrings_;
};

} // namespace Kestrix::Localization
