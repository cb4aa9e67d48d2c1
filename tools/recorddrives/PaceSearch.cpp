// The time to the line falls roughly with the inverse of the pace, so each try scales the pace by
// how far its ratio missed; a try over the cap marks a pace too slow, and later tries stay above it.
#include "tools/recorddrives/PaceSearch.h"

#include "devtools/autopilot/PathTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

namespace {
struct Search {
    float best;
    const std::function<Trial(float)>& drive;
    const PaceBand& band;
    int trials = 0;
    std::string lastFailure;

    // The drive nearest `target` (within `tolerance`, or the nearest found in the tries) that fits
    // the cap and the band and whose ratio is not within `apart` of one in `taken`.
    std::optional<ChosenDrive> Near(float target, float tolerance, const std::vector<ChosenDrive>& taken,
                                    float apart) {
        float pace = PaceWithin(1.0f / target);
        float tooSlow = 0.0f; // the fastest pace found over the cap
        std::optional<ChosenDrive> nearest;
        // a drive that went wrong is tried again a little slower, then a little faster, further each time
        constexpr float kAside[] = {0.95f, 1.05f, 0.9f, 1.1f, 0.85f, 1.15f, 0.8f, 1.2f};
        int wrong = 0;
        float wentWrongAt = 0.0f;
        for (int t = 0; t < band.triesPerDrive; ++t) {
            Trial trial = drive(pace);
            ++trials;
            if (!trial.ok) {
                lastFailure = trial.failure;
                if (wrong == 0) wentWrongAt = pace;
                pace = PaceWithin(wentWrongAt * kAside[wrong++ % std::size(kAside)]);
                continue;
            }
            const float ratio = trial.lineSeconds / best;
            if (trial.steps > band.maxSteps) {
                tooSlow = std::max(tooSlow, pace);
                lastFailure = "over the cap of " + std::to_string(band.maxSteps) + " samples";
                pace = PaceWithin(std::max(pace * 1.15f, pace + 0.02f));
                continue;
            }
            const bool clear = std::none_of(taken.begin(), taken.end(), [&](const ChosenDrive& d) {
                return std::fabs(d.ratio - ratio) < apart;
            });
            if (ratio >= band.low && ratio <= band.high && clear &&
                (!nearest || std::fabs(ratio - target) < std::fabs(nearest->ratio - target)))
                nearest = ChosenDrive{pace, trial, ratio};
            if (nearest && std::fabs(nearest->ratio - target) <= tolerance) break;
            float next = PaceWithin(pace * ratio / target);
            if (tooSlow > 0.0f && next <= tooSlow) next = 0.5f * (pace + tooSlow);
            if (next == pace) break; // held at the pace's range: no other drive to try
            pace = next;
        }
        return nearest;
    }
};
} // namespace

PaceBand PaceBand::For(float bestLineSeconds) const {
    PaceBand b = *this;
    if (bestLineSeconds > 0.0f && leadSeconds > 0.0f) {
        b.low = low + leadSeconds / bestLineSeconds;
        b.targetLow = std::max(targetLow, b.low + 0.03f);
    }
    b.leadSeconds = 0.0f;
    return b;
}

PaceChoice ChoosePaces(float bestLineSeconds, const std::function<Trial(float)>& drive,
                       const PaceBand& asked) {
    const PaceBand band = asked.For(bestLineSeconds);
    PaceChoice choice;
    if (!(bestLineSeconds > 0.0f) || band.drives < 1) {
        choice.error = "no best time to the finish line to measure against";
        return choice;
    }
    Search search{bestLineSeconds, drive, band};
    auto fail = [&](const std::string& why) {
        choice.trials = search.trials;
        choice.error = why + (search.lastFailure.empty() ? "" : " (last try: " + search.lastFailure + ")");
        choice.drives.clear();
        return choice;
    };
    // The slowest drive first: where the cap cuts the band, it sets the top.
    std::optional<ChosenDrive> top = search.Near(band.targetHigh, 0.03f, {}, 0.0f);
    if (!top || top->ratio < band.low + band.minSpread) {
        char why[160];
        std::snprintf(why, sizeof why, "no drive slower than %.2fx the best to the line parks within the cap",
                      band.low + band.minSpread);
        return fail(why);
    }
    // A top cut below the aimed band pulls the lowest aim down with it, keeping clear of the band's edge.
    choice.top = std::min(band.targetHigh, top->ratio);
    const float lowest = std::min(band.targetLow, band.low + 0.2f * (choice.top - band.low));
    const int n = band.drives;
    const float spacing = n > 1 ? (choice.top - lowest) / static_cast<float>(n - 1) : 0.0f;
    choice.drives.push_back(*top);
    for (int k = 0; k + 1 < n; ++k) {
        const float target = lowest + spacing * static_cast<float>(k);
        std::optional<ChosenDrive> d = search.Near(target, 0.25f * spacing, choice.drives, 0.2f * spacing);
        if (!d) {
            char why[120];
            std::snprintf(why, sizeof why, "no drive near %.2fx the best to the line", target);
            return fail(why);
        }
        choice.drives.push_back(*d);
    }
    std::sort(choice.drives.begin(), choice.drives.end(),
              [](const ChosenDrive& a, const ChosenDrive& b) { return a.ratio < b.ratio; });
    choice.trials = search.trials;
    return choice;
}
