/*
 * Reads store scripts and catalogues from JSON and rejects whatever does not fit with a
 * StoreScriptError that names the place. Load reads a file under a size limit and passes the text
 * to Parse, which checks the shape and hands single values to small helpers that return a checked
 * value or throw. The path of the current value, such as products[2].storefronts.en.value, is
 * built on the way down for the message. Members left out keep the defaults of their structs. The
 * first problem ends the parse, so a caller gets a complete result or an exception, never a
 * half-read object.
 */
#include "platform/services/store/StoreScript.h"

#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>

namespace Services
{

namespace
{
using Json = nlohmann::json;

// A full catalogue nests five levels: root, product list, product, storefronts, entry. The limit
// leaves room above that while keeping absurd nesting out.
constexpr int MaxDepth = 8;
// Well within the range of int, which makes the cast at the end of Frames() lossless.
constexpr int MaxFrames = 1'000'000;
constexpr std::size_t MaxEntries = 10'000;
// Compared with std::string::size, so it counts UTF-8 bytes: a "€" uses three of them.
constexpr std::size_t MaxText = 1000;

// Being [[noreturn]], it lets ParseJson and EnumValue end in a call to it without a return
// statement.
[[noreturn]] void Fail(const std::string& where, const std::string& problem)
{
    throw StoreScriptError(where + ": " + problem);
}

Json ParseJson(std::string_view text, const char* what)
{
    // Needed here as well as in ReadFile, because Parse can be called directly with text that
    // never came from a file.
    if (text.size() > StoreScript::MaxFileBytes)
        Fail(what, "is larger than " + std::to_string(StoreScript::MaxFileBytes) + " bytes");
    try
    {
        return Json::parse(text,
                           [what](int depth, Json::parse_event_t, Json&)
                           {
                               // The callback runs while parsing, so the work stops at the first
                               // value that lies too deep. StoreScriptError is not a
                               // Json::exception, so it passes the catch below and keeps its own
                               // message.
                               if (depth > MaxDepth)
                                   throw StoreScriptError(std::string(what) + ": nests deeper than " +
                                                          std::to_string(MaxDepth) + " levels");
                               // Keeps the value; returning false would drop it from the result.
                               return true;
                           });
    }
    catch (const Json::exception& e)
    {
        Fail(what, std::string("is not JSON (") + e.what() + ")");
    }
}

std::string ReadFile(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as they are, with no line-end translation on Windows.
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StoreScriptError("cannot read " + file.string());
    std::string text;
    char buffer[8192];
    // The last read usually comes up short and fails, yet its bytes still count, hence the gcount
    // test. A file of 10,000 bytes gives 8192, then a failed read with 1808 that is still
    // appended, then a read of 0 that ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file costs at most one buffer beyond the
        // limit, whatever its length.
        if (text.size() > StoreScript::MaxFileBytes)
            throw StoreScriptError(file.string() + ": is larger than " + std::to_string(StoreScript::MaxFileBytes) +
                                   " bytes");
    }
    // End of file also ends the loop, but only a real read error sets badbit. Without this check a
    // truncated read would pass for the whole file.
    if (in.bad())
        throw StoreScriptError("cannot read " + file.string());
    return text;
}

// Doubles as the type check: callers use contains() and [] afterwards on the strength of it.
// Refusing unknown names turns a misspelt optional member into an error instead of a silently used
// default.
void OnlyMembers(const Json& object, const std::string& where, std::initializer_list<std::string_view> known)
{
    if (!object.is_object())
        Fail(where, "needs an object");
    for (const auto& [key, value] : object.items())
    {
        bool found = false;
        for (std::string_view name : known)
            found = found || key == name;
        if (!found)
            Fail(where, "unknown member \"" + key + "\"");
    }
}

int Frames(const Json& value, const std::string& where, int min)
{
    // Refuses 3.0 as well as "3", since the JSON library stores a number with a fraction part as
    // floating point.
    if (!value.is_number_integer())
        Fail(where, "needs a whole number");
    // Read as 64 bits and range-checked before narrowing, so 4294967297 is refused rather than
    // wrapping to 1. An unsigned value too large for int64 turns negative here and falls below
    // min.
    const auto number = value.get<std::int64_t>();
    if (number < min || number > MaxFrames)
        Fail(where, "needs a number from " + std::to_string(min) + " to " + std::to_string(MaxFrames));
    return static_cast<int>(number);
}

// An empty text passes; a caller that needs one with content, as for a product key, checks that
// itself.
std::string Text(const Json& value, const std::string& where)
{
    if (!value.is_string() || value.get<std::string>().size() > MaxText)
        Fail(where, "needs a text of at most " + std::to_string(MaxText) + " characters");
    return value.get<std::string>();
}

// A value that is not a string and a name the enum does not know both end in the same message. Its
// list is built from the enum, so it follows when enumerators are added.
template <class E>
E EnumValue(const Json& value, const std::string& where)
{
    if (value.is_string())
        if (auto parsed = Engine::EnumParse<E>(value.get<std::string>()))
            return *parsed;
    std::string names;
    for (E e : Engine::EnumValues<E>())
        names += (names.empty() ? "" : ", ") + std::string(Engine::EnumToString(e));
    Fail(where, "needs one of " + names);
}

// Accepts the short form "decline" and the long form {"outcome": "decline", "message": "..."}.
// Both reduce to a name, which selects the reason, the code and a default message.
StorePurchaseOutcome ReadPurchase(const Json& entry, const std::string& where)
{
    std::string name;
    if (entry.is_string())
        name = entry.get<std::string>();
    else
    {
        OnlyMembers(entry, where, {"outcome", "message"});
        // Has to come before the lookup: on a const Json, operator[] with a missing key is
        // undefined behaviour. The other optional members are guarded by contains() for the same
        // reason.
        if (!entry.contains("outcome"))
            Fail(where, "needs an \"outcome\"");
        name = Text(entry["outcome"], where + ".outcome");
    }
    StorePurchaseOutcome outcome;
    if (name == "grant")
        outcome.granted = true;
    else if (name == "cancel")
        outcome = {false, StorePurchaseFailureReason::UserCancelled, StoreErrorCode::PaymentCancelled,
                   "The purchase was cancelled"};
    else if (name == "decline")
        outcome = {false, StorePurchaseFailureReason::PaymentDeclined, StoreErrorCode::PaymentDeclined,
                   "The payment was declined"};
    else if (name == "unavailable")
        outcome = {false, StorePurchaseFailureReason::ProductUnavailable, StoreErrorCode::ProductUnavailable,
                   "The product is not available"};
    else
        Fail(where, "unknown purchase outcome \"" + name + "\" (grant, cancel, decline or unavailable)");
    // Replaces only the text: a decline with "Card refused" keeps the reason and code of
    // PaymentDeclined. A message on a grant is an error, because a granted purchase has no failure
    // to describe.
    if (entry.is_object() && entry.contains("message"))
    {
        if (outcome.granted)
            Fail(where + ".message", "a grant has no message");
        outcome.message = Text(entry["message"], where + ".message");
    }
    return outcome;
}

// A JSON number is turned back into its shortest text first, so 4.99 is parsed as "4.99" and not
// as the nearest binary fraction. "4,99" does not parse and "-1" is below zero, so both are
// refused; zero is allowed.
Engine::Decimal Price(const Json& value, const std::string& where)
{
    std::optional<Engine::Decimal> price;
    if (value.is_string())
        price = Engine::Decimal::Parse(value.get<std::string>());
    else if (value.is_number())
        price = Engine::Decimal::Parse(value.dump());
    if (!price || *price < Engine::Decimal())
        Fail(where, "needs a price of zero or more as a plain decimal (\"4.99\")");
    return *price;
}

} // namespace

StoreScript StoreScript::Parse(std::string_view text)
{
    const Json root = ParseJson(text, "the store script");
    OnlyMembers(root, "the store script", {"initFrames", "init", "purchaseFrames", "purchases"});
    StoreScript script;
    if (root.contains("initFrames"))
        script.initFrames = Frames(root["initFrames"], "initFrames", 1);
    if (root.contains("init"))
    {
        const Json& init = root["init"];
        if (init.is_string() && init.get<std::string>() == "ok")
            script.initFailure.reset();
        else
        {
            // Any string other than "ok" ends up here too, so "maybe" gets a message that shows
            // both valid forms.
            if (!init.is_object())
                Fail("init", "needs \"ok\" or an object with \"outcome\": \"fail\"");
            OnlyMembers(init, "init", {"outcome", "reason"});
            // The object form exists only for failures; a start that works is written "ok" or left
            // out.
            if (!init.contains("outcome") || init["outcome"] != "fail")
                Fail("init.outcome", "needs \"fail\"");
            script.initFailure = init.contains("reason")
                                     ? EnumValue<StoreInitFailureReason>(init["reason"], "init.reason")
                                     : StoreInitFailureReason::PurchasingUnavailable;
        }
    }
    if (root.contains("purchaseFrames"))
        script.purchaseFrames = Frames(root["purchaseFrames"], "purchaseFrames", 1);
    if (root.contains("purchases"))
    {
        const Json& list = root["purchases"];
        // An empty list is refused because the last outcome repeats for ever, so there has to be a
        // last one.
        if (!list.is_array() || list.empty() || list.size() > MaxEntries)
            Fail("purchases", "needs a list of 1 to " + std::to_string(MaxEntries) + " outcomes");
        // The struct starts with one grant in the list. If it stayed, ["cancel"] would become
        // grant, cancel, and the first purchase would succeed.
        script.purchases.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            script.purchases.push_back(ReadPurchase(list[i], "purchases[" + std::to_string(i) + "]"));
    }
    return script;
}

StoreScript StoreScript::Load(const std::filesystem::path& file)
{
    const std::string text = ReadFile(file);
    // Parse knows only places inside the text, so the file name is put in front here. ReadFile
    // stays outside the try because its messages already name the file.
    try
    {
        return Parse(text);
    }
    catch (const StoreScriptError& e)
    {
        throw StoreScriptError(file.string() + ": " + e.what());
    }
}

StoreCatalogue StoreCatalogue::Parse(std::string_view text)
{
    const Json root = ParseJson(text, "the store catalogue");
    OnlyMembers(root, "the store catalogue", {"products"});
    StoreCatalogue catalogue;
    // A catalogue without a product list is valid and sells nothing.
    if (!root.contains("products"))
        return catalogue;
    const Json& list = root["products"];
    if (!list.is_array() || list.size() > MaxEntries)
        Fail("products", "needs a list of at most " + std::to_string(MaxEntries) + " products");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string where = "products[" + std::to_string(i) + "]";
        const Json& entry = list[i];
        OnlyMembers(entry, where, {"key", "type", "available", "storefronts"});
        Product product;
        if (!entry.contains("key"))
            Fail(where, "needs a \"key\"");
        product.key = Text(entry["key"], where + ".key");
        // Find sees only the products accepted so far, so of two entries with the key "A" the
        // second is reported, as products[1].key. Lookups by key rely on this uniqueness.
        if (product.key.empty() || catalogue.Find(product.key))
            Fail(where + ".key", "needs a key of its own");
        if (entry.contains("type"))
            product.type = EnumValue<StoreProductType>(entry["type"], where + ".type");
        if (entry.contains("available"))
        {
            if (!entry["available"].is_boolean())
                Fail(where + ".available", "needs true or false");
            product.available = entry["available"].get<bool>();
        }
        if (entry.contains("storefronts"))
        {
            const Json& fronts = entry["storefronts"];
            if (!fronts.is_object())
                Fail(where + ".storefronts", "needs an object of language codes");
            for (const auto& [language, front] : fronts.items())
            {
                const std::string at = where + ".storefronts." + language;
                OnlyMembers(front, at, {"title", "description", "price", "value", "currency"});
                // Every member may be missing: texts then stay empty and the value stays a default
                // Decimal. The price is text for display and the value is the number; nothing here
                // checks that the two agree.
                StorefrontEntry shown;
                if (front.contains("title"))
                    shown.title = Text(front["title"], at + ".title");
                if (front.contains("description"))
                    shown.description = Text(front["description"], at + ".description");
                if (front.contains("price"))
                    shown.price = Text(front["price"], at + ".price");
                if (front.contains("value"))
                    shown.value = Price(front["value"], at + ".value");
                if (front.contains("currency"))
                    shown.currency = Text(front["currency"], at + ".currency");
                product.storefronts.emplace(language, std::move(shown));
            }
        }
        catalogue.products.push_back(std::move(product));
    }
    return catalogue;
}

StoreCatalogue StoreCatalogue::Load(const std::filesystem::path& file)
{
    const std::string text = ReadFile(file);
    try
    {
        return Parse(text);
    }
    catch (const StoreScriptError& e)
    {
        throw StoreScriptError(file.string() + ": " + e.what());
    }
}

// Returns the first exact match, or null for an unknown key. The pointer leads into the products
// vector, so adding a product may invalidate it.
const StoreCatalogue::Product* StoreCatalogue::Find(std::string_view key) const
{
    for (const Product& product : products)
        if (product.key == key)
            return &product;
    return nullptr;
}

// The last fallback follows the order of the map, not of the file: with "fr" written before "de"
// and no "en", the "de" entry is used. The result is null only for a product without storefronts,
// and otherwise points into the product, which must outlive it.
const StorefrontEntry* StorefrontFor(const StoreCatalogue::Product& product, std::string_view language)
{
    if (auto front = product.storefronts.find(language); front != product.storefronts.end())
        return &front->second;
    if (auto front = product.storefronts.find("en"); front != product.storefronts.end())
        return &front->second;
    return product.storefronts.empty() ? nullptr : &product.storefronts.begin()->second;
}

} // namespace Services
