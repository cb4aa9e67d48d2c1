// The command line of the parkyard program.
#pragma once

#include "core/GameModes.h"

#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <vector>

// How the local advert networks answer loads: never, by the configured fill rates, or always.
enum class AdvertFill { off, on, always };

struct Options {
    bool help = false;
    bool headless = false;
    bool verbose = false;
    bool developer = false; // the menu shows the developer's tools (the recording switch)
    // Whether the local advert networks fill what the game asks for; unset: as configured in played
    // windows and screenshots, never in scripts and other headless runs, unless they ask.
    std::optional<AdvertFill> adverts;
    std::optional<long> frames;    // headless: run this many frames of 1/60 s
    std::optional<double> seconds; // headless: or this many seconds; window: this much real time
    std::optional<unsigned> seed;
    std::string dataDir;              // empty: the platform's per-user data folder
    std::string assetsDir;            // empty: the installed or source-tree assets
    int deviceRamMB = 0;              // the device's memory as the game sees it; 0: the real one
    std::string scene;                // empty: the game's first scene
    std::string screenshot;           // write a PNG of the window and exit
    double screenshotAfter = 1.0;     // seconds of frames before the screenshot
    std::string demo;                 // a demo scene by name
    std::string mode;                 // a direct start: the mode by name ("beginner", "expert", ...)
    std::optional<int> level;         // and the level number
    std::string script;               // run this console script ("-": standard input)
    bool inspect = false;             // window: F1 shows the overlay of what lies under the pointer
    std::optional<Vector2> inspectAt; // shown from the start, looking here, not at the pointer (pixels)
};

struct ParseResult {
    Options options;
    std::string error; // non-empty: the command line was wrong
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// Whether the files and folders the options name are there as the run needs them (the script to read,
// the assets folder, the screenshot's folder): empty, or what is wrong.
std::string CheckFiles(const Options& options);
std::string UsageText();
std::optional<GameModes> ParseMode(const std::string& name);
// This run's advert fill: --adverts when given, else on in a played window or a screenshot, else off.
AdvertFill AdvertsFill(const Options& options, bool window);
