// Choosing the autopilot's paces for a level's recorded drives: each drive must reach the finish line
// later than the autopilot at full pace, by a ratio inside a band, and park within the recorder's
// sample cap; the drives' ratios spread over the band so that races differ. A level too long for the
// whole band gets a narrower one, topped by its slowest drive that fits the cap.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Trial {
    bool ok = false;       // parked without a hurdle contact, having crossed the finish line
    float lineSeconds = 0; // game time from the start to the finish line
    int steps = 0;         // physics steps until the park: the samples the recorder keeps
    std::string failure;   // why not ok
};

struct PaceBand {
    float low = 1.2f, high = 1.8f;               // every drive's time to the line, over the best
    float targetLow = 1.25f, targetHigh = 1.75f; // where the drives are aimed, inside the band
    int maxSteps = 2500;                         // the recorder's cap
    int drives = 5;
    int triesPerDrive = 7;
    float minSpread = 0.02f; // a set whose slowest drive stays below low + this fails
    // The AI car replaying a drive meets the line up to this many seconds sooner than the car that
    // drove it did; the band's foot (and its aim, if need be) rises by it, so the replay keeps clear.
    float leadSeconds = 0.0f;

    // This band for a level whose best time to the line is `bestLineSeconds`, the lead folded in.
    PaceBand For(float bestLineSeconds) const;
};

struct ChosenDrive {
    float pace = 1.0f;
    Trial trial;
    float ratio = 0.0f; // trial.lineSeconds over the best
};

struct PaceChoice {
    std::vector<ChosenDrive> drives; // by ascending ratio; empty on failure
    float top = 0.0f;                // the highest ratio aimed at: below targetHigh when the cap limits
    int trials = 0;                  // drives tried
    std::string error;               // why no set was found
};

// `drive(pace)` drives the level once at `pace` (TrackerSettings' range) and reports it.
PaceChoice ChoosePaces(float bestLineSeconds, const std::function<Trial(float)>& drive,
                       const PaceBand& band = {});
