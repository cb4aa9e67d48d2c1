// How a won run is rated: one to three stars from its heading error, its distance from the spot's
// centre, its time and its hurdle contacts, by rules that designers set per mode and level in a data
// file (StarRules.json). Plain values only, so the rules are easy to check by tables.
#pragma once

#include "core/GameModes.h"

#include <optional>
#include <string>
#include <vector>

// What a won run measured.
struct ParkResult {
    float headingError = 0.0f; // degrees, the angle the spot judges (forward or reverse), unrounded
    float distance = 0.0f;     // metres between the car's origin and the spot's centre
    float seconds = 0.0f;      // game time the play panel was up, from the level's start to the park
    int contacts = 0;          // hurdle contacts of the run
    bool atSpot = true; // won at the spot; false for a finish line, where heading and distance mean nothing
};

// The spot's tolerances and the level's countdown, the measures a rule is scaled by.
struct LevelMeasures {
    float allowedAngle = 10.0f;   // degrees
    float allowedDistance = 1.0f; // metres
    float countdown = 60.0f;      // seconds, the level's countdown start
};

// One set of star rules. The par time is `parSeconds` when set, otherwise `parFraction` of the countdown.
struct StarRule {
    float parFraction = 0.5f;
    std::optional<float> parSeconds;
    int threeStarContacts = 0;              // at most this many contacts for three stars
    float threeStarAngleFraction = 0.5f;    // heading error at most this share of the allowed angle
    float threeStarDistanceFraction = 0.5f; // distance at most this share of the allowed distance
    float threeStarParFactor = 1.0f;        // time at most this many par times
    int twoStarContacts = 1;
    float twoStarParFactor = 1.5f; // two stars need only the spot's full tolerances besides
};

float ParSeconds(const StarRule& rule, float countdown);
// 1 … 3. Two and three stars also need the heading and distance within the full tolerances, which
// a correct park always is; a finish-line win is judged on time and contacts alone.
int StarsFor(const ParkResult& result, const StarRule& rule, const LevelMeasures& level);

// A rule changed for one mode, or for one level of a mode: only the members it names.
struct StarRuleOverride {
    GameModes mode = GameModes::beginner;
    std::optional<int> level; // none: every level of the mode
    std::optional<float> parFraction, parSeconds, threeStarAngleFraction, threeStarDistanceFraction,
        threeStarParFactor, twoStarParFactor;
    std::optional<int> threeStarContacts, twoStarContacts;
};

struct StarRuleTable {
    StarRule defaults;
    std::vector<StarRuleOverride> overrides;
    // The defaults, then every mode-wide override of `mode` in file order, then those for `level`.
    StarRule RuleFor(GameModes mode, int level) const;
};

struct StarRulesRead {
    StarRuleTable table;
    std::vector<std::string> errors; // one line per problem, naming the source
};
// The table of `text`: {"default": {members of StarRule}, "overrides": [{"mode": "expert", "level": 3,
// members...}]}. Both parts are optional. A text that cannot be read gives the built-in defaults and
// no overrides.
StarRulesRead ReadStarRules(std::string text, const std::string& source);
// The table from the "StarRules" resource; a missing or broken file logs one line and gives the defaults.
const StarRuleTable& LoadedStarRules();
// Forgets the loaded table, so the next call reads the file again (tests).
void ForgetLoadedStarRules();

// The best result kept for a level: stars and the numbers of the run that earned them.
struct BestResult {
    int stars = 0; // 0: never won
    float headingError = 0.0f, distance = 0.0f, seconds = 0.0f;
    int contacts = 0;
};
// A fresh result replaces the stored one only with more stars; with equal stars the stored one stays.
bool ReplacesBest(const BestResult& stored, int freshStars);
