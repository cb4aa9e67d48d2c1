// The star rules, their file and the best-result rule.
#include "gameplay/StarRules.h"

#include "platform/engine/Log.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/Resources.h"

#include <cmath>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace {

// Scores a finished run with one to three stars, using limits that a JSON file can adjust per mode
// and per level. LoadedStarRules reads the file on first use and keeps the table; RuleFor then
// layers the matching overrides on the defaults, and StarsFor compares a run's figures with the
// resulting rule. The default block and the override entries are read by the same code, with
// absent members leaving the value below them in force. A file with an error is rejected as a
// whole, and the built-in rules apply.
constexpr std::string_view kRootMembers[] = {"default", "overrides"};
// An override takes every member of a rule, then the mode and level it applies to.
constexpr std::string_view kOverrideMembers[] = {"parFraction",
                                                 "parSeconds",
                                                 "threeStarContacts",
                                                 "threeStarAngleFraction",
                                                 "threeStarDistanceFraction",
                                                 "threeStarParFactor",
                                                 "twoStarContacts",
                                                 "twoStarParFactor",
                                                 "mode",
                                                 "level"};
// Drops the last two names, so "mode" and "level" must stay at the end of the list; a new rule
// member goes before them.
constexpr std::span<const std::string_view> kRuleMembers(kOverrideMembers, std::size(kOverrideMembers) - 2);
constexpr const char* kSafeWords = "using the built-in star rules";

// A share or factor: above zero and at most 10.
std::optional<float> Factor(JsonValue v, const char* name) {
    if (!v) return std::nullopt;
    const float f = v.GetFloat();
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(f > 0.0f && f <= 10.0f)) {
        v.Fail(std::string(name) + " must be above 0 and at most 10");
        return std::nullopt;
    }
    return f;
}
std::optional<float> Seconds(JsonValue v) {
    if (!v) return std::nullopt;
    const float f = v.GetFloat();
    if (!(f > 0.0f && f <= 3600.0f)) {
        v.Fail("parSeconds must be above 0 and at most 3600");
        return std::nullopt;
    }
    return f;
}
std::optional<int> Count(JsonValue v) {
    if (!v) return std::nullopt;
    // Zero is allowed, unlike for factors and seconds: it asks for a run without contacts.
    return static_cast<int>(v.GetInteger(0, 1000));
}

// The optional members of a rule, as an override holds them.
void ReadMembers(JsonObject& o, StarRuleOverride& r) {
    // An absent member gives nullopt, which Apply passes over. A new member needs its line here,
    // one in Apply and its name in kOverrideMembers.
    r.parFraction = Factor(o.Find("parFraction"), "parFraction");
    r.parSeconds = Seconds(o.Find("parSeconds"));
    r.threeStarContacts = Count(o.Find("threeStarContacts"));
    r.threeStarAngleFraction = Factor(o.Find("threeStarAngleFraction"), "threeStarAngleFraction");
    r.threeStarDistanceFraction = Factor(o.Find("threeStarDistanceFraction"), "threeStarDistanceFraction");
    r.threeStarParFactor = Factor(o.Find("threeStarParFactor"), "threeStarParFactor");
    r.twoStarContacts = Count(o.Find("twoStarContacts"));
    r.twoStarParFactor = Factor(o.Find("twoStarParFactor"), "twoStarParFactor");
}

// The tests ask whether a value is present, not whether it is non-zero, so an override with
// threeStarContacts 0 does tighten a rule that allowed 1.
void Apply(StarRule& rule, const StarRuleOverride& o) {
    if (o.parFraction) rule.parFraction = *o.parFraction;
    if (o.parSeconds) rule.parSeconds = *o.parSeconds;
    if (o.threeStarContacts) rule.threeStarContacts = *o.threeStarContacts;
    if (o.threeStarAngleFraction) rule.threeStarAngleFraction = *o.threeStarAngleFraction;
    if (o.threeStarDistanceFraction) rule.threeStarDistanceFraction = *o.threeStarDistanceFraction;
    if (o.threeStarParFactor) rule.threeStarParFactor = *o.threeStarParFactor;
    if (o.twoStarContacts) rule.twoStarContacts = *o.twoStarContacts;
    if (o.twoStarParFactor) rule.twoStarParFactor = *o.twoStarParFactor;
}

// Created on first call, so it does not depend on the order in which static objects start up. Both
// LoadedStarRules and ForgetLoadedStarRules work on this one pointer.
std::unique_ptr<StarRuleTable>& Loaded() {
    static std::unique_ptr<StarRuleTable> table;
    return table;
}

} // namespace

// A fixed time wins over the share: with a countdown of 120 and a parFraction of 0.5 the par is 60
// s, but a parSeconds of 45 makes it 45 s whatever the countdown.
float ParSeconds(const StarRule& rule, float countdown) {
    return rule.parSeconds ? *rule.parSeconds : rule.parFraction * countdown;
}

// Tries the strictest grade first and falls through, so a win earns at least 1 star. The limits
// are inclusive.
int StarsFor(const ParkResult& result, const StarRule& rule, const LevelMeasures& level) {
    const float par = ParSeconds(rule, level.countdown);
    // the numbers as the panel shows them: a tenth of a degree, a whole centimetre
    const float heading = std::round(result.headingError * 10.0f) / 10.0f;
    // Both sides are compared in whole centimetres, so a car shown at the limit passes. With an
    // allowed distance of 0.5 m and a share of 0.5 the limit is 25 cm: 0.253 m rounds to 25 and
    // passes, 0.256 m rounds to 26 and does not.
    const float centimetres = std::round(result.distance * 100.0f);
    const auto within = [&](float angleShare, float distanceShare) {
        if (!result.atSpot) return true;
        return heading <= angleShare * level.allowedAngle &&
               centimetres <= std::round(distanceShare * level.allowedDistance * 100.0f);
    };
    if (result.contacts <= rule.threeStarContacts &&
        within(rule.threeStarAngleFraction, rule.threeStarDistanceFraction) &&
        result.seconds <= rule.threeStarParFactor * par)
        return 3;
    // Heading and distance play no part here: a crooked but correct park can still earn 2 stars by
    // its contacts and time.
    if (result.contacts <= rule.twoStarContacts && result.seconds <= rule.twoStarParFactor * par) return 2;
    return 1;
}

StarRule StarRuleTable::RuleFor(GameModes mode, int level) const {
    StarRule rule = defaults;
    // Two passes make a level's entry win over its mode's entry wherever they stand in the file.
    // If the mode sets threeStarContacts to 1 and level 5 sets it to 0, level 5 gets 0 and the
    // other levels 1. Within a pass the later entry wins.
    for (const StarRuleOverride& o : overrides)
        if (o.mode == mode && !o.level) Apply(rule, o);
    for (const StarRuleOverride& o : overrides)
        if (o.mode == mode && o.level && *o.level == level) Apply(rule, o);
    return rule;
}

// Fills a local table and moves it into the result only when the reader reports no error, so the
// caller gets either the whole file's rules or the built-in ones, not a mixture.
StarRulesRead ReadStarRules(std::string text, const std::string& source) {
    StarRulesRead r;
    StarRuleTable table;
    JsonReader reader(std::move(text), source);
    {
        JsonObject root = reader.Root().GetObject();
        root.OnlyMembers(kRootMembers);
        if (JsonValue d = root.Find("default")) {
            JsonObject o = d.GetObject();
            o.OnlyMembers(kRuleMembers);
            StarRuleOverride members;
            ReadMembers(o, members);
            o.Finish();
            // Laid over the built-in defaults, so the file need only name the members it changes.
            Apply(table.defaults, members);
        }
        if (JsonValue list = root.Find("overrides")) {
            for (JsonValue element : list.GetArray()) {
                JsonObject o = element.GetObject();
                o.OnlyMembers(kOverrideMembers);
                StarRuleOverride entry;
                JsonValue modeValue = o.Field("mode");
                const std::string name = modeValue.GetString();
                if (modeValue) {
                    if (std::optional<GameModes> m = EnumFromName<GameModes>(name))
                        entry.mode = *m;
                    else
                        modeValue.Fail("mode must name a game mode (\"beginner\", \"expert\", ...), not \"" +
                                       name + "\"");
                }
                // Without a level the entry covers the whole mode; the optional keeps that apart
                // from an explicit level 0.
                if (JsonValue lv = o.Find("level")) entry.level = static_cast<int>(lv.GetInteger(0, 1000));
                ReadMembers(o, entry);
                o.Finish();
                table.overrides.push_back(entry);
            }
        }
        root.Finish();
    }
    if (std::optional<JsonError> e = reader.Finish()) {
        r.errors.push_back(e->message + "; " + kSafeWords);
        return r; // the built-in table
    }
    r.table = std::move(table);
    return r;
}

// The returned reference lasts until ForgetLoadedStarRules destroys the table, so take a rule from
// it by value, as RuleFor gives it, and don't hold on to the table.
const StarRuleTable& LoadedStarRules() {
    std::unique_ptr<StarRuleTable>& table = Loaded();
    if (table) return *table;
    // The built-in table is installed before the file is looked for, so a missing or faulty file
    // is logged once and not tried again on each call.
    table = std::make_unique<StarRuleTable>();
    std::optional<std::string> text = Resources::LoadText("StarRules");
    if (!text) {
        Log::Error(std::string("StarRules: the data file is missing; ") + kSafeWords);
        return *table;
    }
    StarRulesRead read = ReadStarRules(std::move(*text), "StarRules");
    for (const std::string& e : read.errors)
        Log::Error(e);
    *table = std::move(read.table);
    return *table;
}

// Destroys the table, ending any reference to it; the next LoadedStarRules call reads the file
// afresh.
void ForgetLoadedStarRules() {
    Loaded().reset();
}

// Strictly more, so a tie leaves the stored run's figures untouched.
bool ReplacesBest(const BestResult& stored, int freshStars) {
    return freshStars > stored.stars;
}
