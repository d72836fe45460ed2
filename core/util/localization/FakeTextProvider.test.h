/*
 * Stands in for the real text provider in tests: lookups go to a table held in memory, which a
 * test fills at construction or later through Set, and missing tokens come back in the same
 * "$token$" form the interface promises.
 */
#pragma once

#include "core/util/localization/ILocalizedTextProvider.h"
#include "core/util/localization/StringTable.h"

#include <string>
#include <utility>

namespace Kestrix::Localization::Tests
{

// A text provider over a table given by the test.
class FakeTextProvider final : public ILocalizedTextProvider
{
public:
    explicit FakeTextProvider(StringTable::Map table = {}) : table_(std::move(table)) {}

    // Adds the token or replaces its text; later lookups see the change at once.
    void Set(std::string token, std::string text) { table_[std::move(token)] = std::move(text); }

    const StringTable::Map& LocalStrings() const override { return table_; }
    // Fixed to English, so tests do not depend on the device's language.
    Language DetectLanguage() const override { return Language::en; }
    std::string GetLocalString(std::string_view stringKey) const override
    {
        const auto found = table_.find(stringKey);
        return found != table_.end() ? found->second : "$" + std::string(stringKey) + "$";
    }

private:
    StringTable::Map table_;
};

} // namespace Kestrix::Localization::Tests
