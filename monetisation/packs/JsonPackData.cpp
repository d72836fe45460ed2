/*
 * Turns the offer list's text into records, then checks every enumeration value they hold. The
 * reader takes a number that names no enumerator as it is, so the second pass is what refuses it,
 * and one bad offer discards the whole list.
 */
#include "monetisation/packs/JsonPackData.h"

#include "platform/json/Serializer.h"
#include "platform/runtime/Enum.h"
#include "platform/runtime/Format.h"

#include <stdexcept>

namespace Kestrix::Packs
{

namespace
{

// A number read into an enumeration is taken as it is; one that names no value fails the list.
template <class E>
void CheckNamed(E value, std::string_view key, const std::string& packId)
{
    // With catalogId 99 in the offer "far" the message reads "The offer far has catalogId 99,
    // which names nothing".
    if (!Engine::EnumName(value))
        throw std::runtime_error(Engine::Format("The offer {0} has {1} {2}, which names nothing", packId, key,
                                                static_cast<long long>(value)));
}

// An enumeration field added to the offer records needs its own check here.
void Check(const JsonPackData& pack)
{
    CheckNamed(pack.catalogId, "catalogId", pack.packId);
    CheckNamed(pack.worldRequirement, "worldRequirement", pack.packId);
    for (const JsonMtxPackItem& item : pack.mtxItems)
        for (const Data::PurchaseData::Id id : item.possibleItems)
            CheckNamed(id, "possibleItems", pack.packId);
    for (const JsonCurrencyPackItem& item : pack.currencyItems)
    {
        CheckNamed(item.currency, "currency", pack.packId);
        CheckNamed(item.reward, "reward", pack.packId);
    }
    for (const JsonAccessoryPackItem& item : pack.accessoryItems)
        CheckNamed(item.accessoryId, "accessoryId", pack.packId);
}

} // namespace

std::vector<JsonPackData> ParseOfferList(std::string_view text)
{
    std::vector<JsonPackData> packs;
    std::string error;
    // A failure without an error text is reported as an empty list text, so the message gives a
    // cause either way.
    if (!Json::ReadInto(text, packs, error))
        throw std::runtime_error("The offer list could not be read: " + (error.empty() ? "it is empty" : error));
    for (const JsonPackData& pack : packs)
        Check(pack);
    return packs;
}

} // namespace Kestrix::Packs
