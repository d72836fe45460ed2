/*
 * Turns the JSON text of a script into checked structures and picks the behaviour that applies to
 * an ad unit. Load reads the file and hands its text to Parse, which reads "default" first and
 * then lays the format and unit sections over copies of it. The small readers pass a place such as
 * "default.loads[0]" down with each value, so a failure can name where it happened. For then looks
 * the finished script up without changing it.
 */
#include "platform/services/ads/AdNetworkScript.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace Services
{

namespace
{
using Json = nlohmann::json;

// A well-formed script nests five deep at most (root, "units", the unit, "loads", an outcome
// object), so this leaves room.
constexpr int MaxDepth = 8;
constexpr int MaxFrames = 1'000'000;
constexpr std::size_t MaxOutcomes = 10'000;

// Being noreturn, it lets the readers that give a value end in a call to Fail without a return
// after it.
[[noreturn]] void Fail(const std::string& where, const std::string& problem)
{
    throw AdNetworkScriptError(where + ": " + problem);
}

// Refuses anything but an object first, so callers may look members up freely afterwards. Names
// must match exactly: "startframes" is not "startFrames".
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

// Accepts JSON integers only, so "1", true and 1.0 are refused. The range is tested on 64 bits
// before the cast: 5000000000 is reported as out of range instead of being cut down to an int.
int Integer(const Json& value, const std::string& where, int min, int max)
{
    if (!value.is_number_integer())
        Fail(where, "needs a whole number");
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max)
        Fail(where, "needs a number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(number);
}

int Code(const Json& value, const std::string& where)
{
    return Integer(value, where, -1'000'000, 1'000'000);
}

// An outcome is its name alone or an object with "outcome" and its details.
std::string OutcomeName(const Json& entry, const std::string& where)
{
    if (entry.is_string())
        return entry.get<std::string>();
    // The order matters: on a const value, operator[] needs the member to exist, so contains comes
    // before it.
    if (!entry.is_object() || !entry.contains("outcome") || !entry["outcome"].is_string())
        Fail(where, "needs an outcome name or an object with \"outcome\"");
    return entry["outcome"].get<std::string>();
}

// Settles the outcome by name, then lets an object form carry just the details that belong to that
// name. A fill keeps the struct's defaults; the names after it share the Error kind and differ in
// how they get their code.
AdLoadOutcome ReadLoad(const Json& entry, const std::string& where)
{
    const std::string name = OutcomeName(entry, where);
    AdLoadOutcome outcome;
    if (name == "fill")
    {
        if (entry.is_object())
        {
            OnlyMembers(entry, where, {"outcome", "loadedCallbackFrames"});
            if (entry.contains("loadedCallbackFrames"))
            {
                const Json& frames = entry["loadedCallbackFrames"];
                // "never" empties the optional, which means no callback at all, unlike 0, which
                // means no delay. Another text, even "7", goes on to Integer and is refused there.
                if (frames.is_string() && frames.get<std::string>() == "never")
                    outcome.loadedCallbackFrames.reset();
                else
                    outcome.loadedCallbackFrames = Integer(frames, where + ".loadedCallbackFrames", 0, MaxFrames);
            }
        }
        return outcome;
    }
    // A fill has returned by now, so what is left is an error or an unknown name, which throws at
    // the end.
    outcome.kind = AdLoadOutcome::Kind::Error;
    if (name == "nofill")
    {
        outcome.code = 204;
        if (entry.is_object())
        {
            OnlyMembers(entry, where, {"outcome", "code"});
            if (entry.contains("code"))
            {
                outcome.code = Code(entry["code"], where + ".code");
                // The code was replaced just above, so this tests the given value; without "code"
                // the 204 stands.
                if (outcome.code != 204 && outcome.code != -5001)
                    Fail(where + ".code", "a no-fill is 204 or -5001");
            }
        }
        return outcome;
    }
    if (name == "error")
    {
        // The bare name "error" is refused too, as it has no place for a code.
        if (!entry.is_object() || !entry.contains("code"))
            Fail(where, "an error needs a \"code\"");
        OnlyMembers(entry, where, {"outcome", "code"});
        outcome.code = Code(entry["code"], where + ".code");
        return outcome;
    }
    Fail(where, "unknown load outcome \"" + name + "\" (fill, nofill or error)");
}

AdShowOutcome ReadShow(const Json& entry, const std::string& where)
{
    const std::string name = OutcomeName(entry, where);
    AdShowOutcome outcome;
    if (name == "complete")
        outcome.kind = AdShowOutcome::Kind::Complete;
    else if (name == "close")
        outcome.kind = AdShowOutcome::Kind::Close;
    else if (name == "fail")
        outcome.kind = AdShowOutcome::Kind::Fail;
    else if (name == "noclose")
        outcome.kind = AdShowOutcome::Kind::NoClose;
    else
        Fail(where, "unknown show outcome \"" + name + "\" (complete, close, fail or noclose)");
    // A bare name keeps the struct's defaults: "fail" has code -1 and "complete" closes after 30
    // frames.
    if (!entry.is_object())
        return outcome;
    // Details are tied to their outcome: "code" goes with "fail" and "closeAfterFrames" with
    // "complete"; on "close" or "noclose" either one is an unknown member.
    if (outcome.kind == AdShowOutcome::Kind::Fail)
    {
        OnlyMembers(entry, where, {"outcome", "code"});
        if (entry.contains("code"))
            outcome.code = Code(entry["code"], where + ".code");
    }
    else if (outcome.kind == AdShowOutcome::Kind::Complete)
    {
        OnlyMembers(entry, where, {"outcome", "closeAfterFrames"});
        if (entry.contains("closeAfterFrames"))
            outcome.closeAfterFrames = Integer(entry["closeAfterFrames"], where + ".closeAfterFrames", 0, MaxFrames);
    }
    else
        OnlyMembers(entry, where, {"outcome"});
    return outcome;
}

// Shared by loads and shows: `read` turns one entry into an Outcome and gets its indexed place,
// such as "rewarded.shows[1]", for its messages.
template <class Outcome, class Read>
std::vector<Outcome> ReadList(const Json& list, const std::string& where, Read read)
{
    // An empty list is refused because the last entry is the one that repeats, and there would be
    // none.
    if (!list.is_array() || list.empty())
        Fail(where, "needs a list of at least one outcome");
    if (list.size() > MaxOutcomes)
        Fail(where, "holds more than " + std::to_string(MaxOutcomes) + " outcomes");
    std::vector<Outcome> outcomes;
    outcomes.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        outcomes.push_back(read(list[i], where + "[" + std::to_string(i) + "]"));
    return outcomes;
}

// Reads a unit section onto `unit`, which holds what it starts from.
void ReadUnit(const Json& section, const std::string& where, AdUnitScript& unit)
{
    OnlyMembers(section, where, {"loadFrames", "showFrames", "refreshFrames", "network", "loads", "shows"});
    if (section.contains("loadFrames"))
        unit.loadFrames = Integer(section["loadFrames"], where + ".loadFrames", 0, MaxFrames);
    if (section.contains("showFrames"))
        unit.showFrames = Integer(section["showFrames"], where + ".showFrames", 0, MaxFrames);
    // Starts at 1, unlike the other frame counts: a refresh period of 0 frames is refused.
    if (section.contains("refreshFrames"))
        unit.refreshFrames = Integer(section["refreshFrames"], where + ".refreshFrames", 1, MaxFrames);
    if (section.contains("network"))
    {
        const Json& network = section["network"];
        if (!network.is_string() || network.get<std::string>().size() > 100)
            Fail(where + ".network", "needs a text of at most 100 characters");
        unit.network = network.get<std::string>();
    }
    // A given list replaces the inherited one as a whole; nothing is appended. Members that are
    // absent leave the unit's value untouched.
    if (section.contains("loads"))
        unit.loads = ReadList<AdLoadOutcome>(section["loads"], where + ".loads", ReadLoad);
    if (section.contains("shows"))
        unit.shows = ReadList<AdShowOutcome>(section["shows"], where + ".shows", ReadShow);
}

} // namespace

AdNetworkScript AdNetworkScript::Parse(std::string_view text)
{
    if (text.size() > MaxFileBytes)
        Fail("the script", "is larger than " + std::to_string(MaxFileBytes) + " bytes");
    Json root;
    try
    {
        root = Json::parse(text,
                           [](int depth, Json::parse_event_t, Json&)
                           {
                               // Thrown from inside the parser, so a deep text is stopped on the
                               // way in. The error is no Json::exception and therefore passes the
                               // catch below with its message unchanged.
                               if (depth > MaxDepth)
                                   throw AdNetworkScriptError("the script: nests deeper than " +
                                                              std::to_string(MaxDepth) + " levels");
                               return true;
                           });
    }
    catch (const Json::exception& e)
    {
        Fail("the script", std::string("is not JSON (") + e.what() + ")");
    }

    AdNetworkScript script;
    // Also makes sure the root is an object, which the lookups below rely on.
    OnlyMembers(root, "the script",
                {"startFrames", "screenDensity", "tablet", "default", "banner", "interstitial", "rewarded", "units"});
    if (root.contains("startFrames"))
        script.startFrames = Integer(root["startFrames"], "startFrames", 0, MaxFrames);
    if (root.contains("screenDensity"))
    {
        const Json& density = root["screenDensity"];
        // Both bounds are allowed, and whole numbers count as well, so 3 is read as 3.0.
        if (!density.is_number() || !(density.get<double>() >= 0.5 && density.get<double>() <= 10.0))
            Fail("screenDensity", "needs a number from 0.5 to 10");
        script.screenDensity = density.get<float>();
    }
    if (root.contains("tablet"))
    {
        if (!root["tablet"].is_boolean())
            Fail("tablet", "needs true or false");
        script.tablet = root["tablet"].get<bool>();
    }
    // Has to come before the formats and units, which copy the defaults as they are at that point.
    // The order of members in the file does not matter.
    if (root.contains("default"))
        ReadUnit(root["default"], "default", script.defaults);
    for (AdFormat format : Engine::EnumValues<AdFormat>())
    {
        std::string name = Engine::EnumToString(format);
        // Makes the member name from the enum name, "Rewarded" to "rewarded", which needs a
        // capital A to Z in front. A new format's name must also join the list of known root
        // members, or its section is refused.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        if (!root.contains(name))
            continue;
        AdUnitScript unit = script.defaults;
        ReadUnit(root[name], name, unit);
        script.formats.emplace(format, std::move(unit));
    }
    if (root.contains("units"))
    {
        const Json& units = root["units"];
        if (!units.is_object())
            Fail("units", "needs an object of ad unit identifiers");
        for (const auto& [id, section] : units.items())
        {
            if (id.empty() || id.size() > 100)
                Fail("units", "an ad unit identifier has 1 to 100 characters");
            // Starts from the defaults and not from a format's section, since the entry does not
            // say which format the unit has.
            AdUnitScript unit = script.defaults;
            ReadUnit(section, "units." + id, unit);
            script.units.emplace(id, std::move(unit));
        }
    }
    return script;
}

// Reads in blocks and stops once the limit is passed, so an oversized file is never held whole.
AdNetworkScript AdNetworkScript::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AdNetworkScriptError("cannot read " + file.string());
    std::string text;
    char buffer[8192];
    // The last, short read fails but still delivers bytes, so gcount keeps them: a file of 10000
    // bytes comes as 8192 and then 1808, and the next read gives 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MaxFileBytes)
            throw AdNetworkScriptError(file.string() + ": is larger than " + std::to_string(MaxFileBytes) + " bytes");
    }
    // Tells a read error from a plain end of file, which also ends the loop.
    if (in.bad())
        throw AdNetworkScriptError("cannot read " + file.string());
    try
    {
        return Parse(text);
    }
    catch (const AdNetworkScriptError& e)
    {
        // Puts the file in front of the place, as in "ads.json: default.loads[0]: ...".
        throw AdNetworkScriptError(file.string() + ": " + e.what());
    }
}

// Goes from the most specific to the least: the unit's own entry, its format's section, the
// defaults. The reference points into this script, so it must not outlive it.
const AdUnitScript& AdNetworkScript::For(std::string_view adUnitId, AdFormat format) const
{
    if (auto unit = units.find(adUnitId); unit != units.end())
        return unit->second;
    if (auto section = formats.find(format); section != formats.end())
        return section->second;
    return defaults;
}

} // namespace Services
