// The parkyard program: reads the command line, prepares the engine and runs the game.
#include "app/Options.h"
#include "app/Runs.h"
#include "app/Startup.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

#include <cstdio>
#include <random>

int main(int argc, char** argv) {
    ParseResult parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "parkyard: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // a run that could only go quietly wrong is refused before anything starts
    auto refuse = [](const std::string& why) {
        std::fprintf(stderr, "parkyard: %s\n", why.c_str());
        return 2;
    };
    if (std::string why = CheckFiles(options); !why.empty()) return refuse(why);
    if (options.verbose) Log::SetEcho(true);
    // headless and scripted runs repeat exactly: a fixed seed unless one is given
    bool repeatable = options.headless || !options.script.empty();
    Random::InitState(options.seed.value_or(repeatable ? 1u : static_cast<unsigned>(std::random_device{}())));
    if (std::string why = StartGame(options, !options.headless); !why.empty()) return refuse(why);
    int status = options.headless ? RunHeadless(options) : RunWindow(options);
    StopGame();
    BrowserPage::RunEnded(status); // the page stays, and tells its tests how the run went
    return status;
}
