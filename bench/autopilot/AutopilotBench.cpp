// Planning time and the whole level check. Every level of every mode is driven in the game with every
// car of the garage by the level check on two cores, as CI would run it; the plans it makes are the
// ones measured, on the yards built by the game itself (gates, traffic lanes and all).
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

int main() {
    const auto began = std::chrono::steady_clock::now();
    FILE* out = popen("'" PARKYARD_LEVELCHECK "' --jobs 2 2>/dev/null", "r");
    if (!out) {
        std::printf("could not start the level check at %s\n", PARKYARD_LEVELCHECK);
        return 1;
    }
    std::string summary;
    std::array<char, 512> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), out)) {
        const std::string text(line.data());
        if (text.rfind("levelcheck:", 0) == 0 || text.rfind("FAILED", 0) == 0)
            std::printf("%s", text.c_str());
        if (text.rfind("levelcheck:", 0) == 0) summary = text;
    }
    const int status = pclose(out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (status != 0) std::printf("levelcheck did not pass every run (status %d)\n", status);

    // "... plan ms median M, worst W; largest plan E expansions of a budget of B; ..." — the medians
    // and worsts are of each run's total planning, the expansions of the largest single search
    double median = -1.0, worst = -1.0;
    int largest = -1, budget = -1;
    const size_t at = summary.find("plan ms median");
    if (at == std::string::npos ||
        std::sscanf(summary.c_str() + at,
                    "plan ms median %lf, worst %lf; largest plan %d expansions of a budget of %d", &median,
                    &worst, &largest, &budget) != 4) {
        std::printf("no planning figures in the level check's summary\n");
        return 1;
    }
    std::printf("BENCH autopilot.plan_ms_median %.1f ms goal <= 50\n", median);
    // Five cars now, and the longer ones need searches of up to about 125 000 expansions in the
    // hardest reverse bays: a couple of seconds on two busy cores. The time is a figure to watch; what
    // decides a plan is its expansions, which must leave the budget its headroom.
    std::printf("BENCH autopilot.plan_ms_worst %.1f ms goal <= 4000\n", worst);
    std::printf("BENCH autopilot.plan_expansions_worst_share %.2f x goal <= 0.5\n",
                budget > 0 ? static_cast<double>(largest) / budget : 1.0);
    std::printf("BENCH autopilot.levelcheck_s %.1f s goal <= 180\n", seconds);
    return 0;
}
