// Parsing of the command line; every option is listed in UsageText.
#include "app/Options.h"

#include "devtools/console/ValueParsing.h"

#include <filesystem>

// Turns the command line into an Options value and checks that value before anything starts.
// ParseOptions reads the words from left to right and then rejects combinations that cannot work
// together, without touching the disk. CheckFiles makes the disk checks on the parsed result, so
// it belongs after a parse whose error is empty. AdvertsFill settles the one default that depends
// on the kind of run. The functions share no state, and problems come back as text, with an empty
// text meaning that all is well.
std::optional<GameModes> ParseMode(const std::string& name) {
    return EnumFromName<GameModes>(name);
}

// The text is kept by hand beside the branches of ParseOptions, so a new option needs a line here
// and a branch there. The mode names are typed out here and again in the --mode error, while the
// accepted ones come from EnumFromName.
std::string UsageText() {
    return "usage: parkyard [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            run without a window or renderer, in fixed frames of 1/60 s\n"
           "  --frames N            headless: stop after N frames\n"
           "  --seconds S           stop after S seconds (headless: of frames; window: of real time)\n"
           "  --script FILE         run a console script and exit with its result (- reads stdin); in a\n"
           "                        window each fixed frame is drawn, so its screenshot command works\n"
           "  --seed N              seed the random generator (headless runs default to 1)\n"
           "  --data-dir DIR        where progress is stored (default: the per-user data folder)\n"
           "  --assets DIR          where the game's data files are (default: the built-in assets)\n"
           "  --mode NAME           start a run of this mode directly (beginner, expert, reverseExpert, "
           "...)\n"
           "  --level N             and of this level (default 1)\n"
           "  --scene NAME          start in the scene NAME\n"
           "  --device-ram MB       play as on a device with this much memory (the first-run quality)\n"
           "  --demo NAME           start a demo scene\n"
           "  --screenshot FILE     write a PNG of the window after --after seconds and exit\n"
           "  --after S             seconds to run before the screenshot (default 1)\n"
           "  --inspect             F1 shows or hides the objects under the pointer with their fields\n"
           "  --inspect-at X,Y      --inspect, shown from the start and looking at pixel X,Y (from the\n"
           "                        bottom-left) instead of the pointer: for --screenshot runs\n"
           "  --developer           show the developer's tools in the menu (recording drives)\n"
           "  --adverts WHEN        whether the advert networks fill what the game asks for: on (as\n"
           "                        configured), off (never) or always; default on in a window and for\n"
           "                        --screenshot, off for --script and other headless runs\n"
           "  --verbose             echo the log to standard error\n"
           "  --help                this text\n";
}

// The words must not include the program's own name, since args[0] is already read as an option.
// An option given twice keeps its last value. When error is set, options holds whatever was read
// before the mistake, so callers must look at error first.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option and moves i past it, so the loop does not read it again
        // as an option. The word is taken whatever it looks like: in "--frames --headless" the
        // second word is the value of the first. The reference a still names the option after i
        // has moved, which the messages rely on.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // a file, folder or scene name: an empty one would quietly mean the default (or nothing)
        auto named = [&](std::string& out) {
            if (value(out) && out.empty()) r.error = a + " needs a name, not an empty text";
        };
        std::string v;
        // a whole number no smaller than `least`; none, with the reason kept, otherwise
        auto wholeFrom = [&](int least, const std::string& what) -> std::optional<int> {
            if (!value(v)) return std::nullopt;
            // Two failures share one message form: text that is no whole number passes on the
            // parser's reason, and a number that is too small names the limit. "--device-ram 0"
            // gives "--device-ram takes megabytes: '0' is below 1".
            auto n = values::ParseInt(v);
            if (n && *n >= least) return *n;
            r.error =
                a + " takes " + what + ": " + (n ? "'" + v + "' is below " + std::to_string(least) : n.error);
            return std::nullopt;
        };
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--developer")
            o.developer = true;
        else if (a == "--inspect")
            o.inspect = true;
        else if (a == "--inspect-at") {
            // This break leaves the for loop itself, past the check at its end; value has already
            // set the error that the caller gets.
            if (!value(v)) break;
            size_t comma = v.find(',');
            auto x = values::ParseFloat(v.substr(0, comma));
            // "120,45" has its comma at 3 and splits into "120" and "45". Without the npos test,
            // npos + 1 would wrap to 0 and a lone "120" would be read as both X and Y.
            auto y = values::ParseFloat(comma == std::string::npos ? "" : v.substr(comma + 1));
            if (!x || !y || *x < 0 || *y < 0)
                r.error = "--inspect-at takes a pixel position X,Y, not '" + v + "'";
            else {
                // Giving a position also turns the inspector on, so the check against --headless
                // below covers both options.
                o.inspect = true;
                o.inspectAt = Vector2(*x, *y);
            }
        } else if (a == "--frames") {
            if (!value(v)) break;
            auto n = values::ParseCount(v);
            if (!n)
                r.error = "--frames takes a whole number of frames: " + n.error;
            else
                o.frames = *n;
        } else if (a == "--seconds") {
            if (!value(v)) break;
            auto s = values::ParseSeconds(v);
            if (!s)
                r.error = "--seconds takes a number of seconds: " + s.error;
            else
                o.seconds = *s;
        } else if (a == "--seed") {
            if (!value(v)) break;
            auto s = values::ParseSeed(v);
            if (!s)
                r.error = "--seed takes a whole number: " + s.error;
            else
                o.seed = *s;
        } else if (a == "--after") {
            if (!value(v)) break;
            auto s = values::ParseSeconds(v);
            if (!s)
                r.error = "--after takes a number of seconds: " + s.error;
            else
                o.screenshotAfter = *s;
        } else if (a == "--level") {
            // Level 0 is allowed because it is the tutorial. The upper limit depends on the mode,
            // which may come later on the line, so StartGame checks it.
            if (auto n = wholeFrom(0, "a level number")) o.level = *n;
        } else if (a == "--adverts") {
            if (!value(v)) break;
            if (v == "on")
                o.adverts = AdvertFill::on;
            else if (v == "off")
                o.adverts = AdvertFill::off;
            else if (v == "always")
                o.adverts = AdvertFill::always;
            else
                r.error = "--adverts takes on, off or always, not '" + v + "'";
        } else if (a == "--device-ram") {
            if (auto n = wholeFrom(1, "megabytes")) o.deviceRamMB = *n;
        } else if (a == "--mode") {
            if (!value(v)) break;
            // The name is parsed here just to refuse a bad one early; the text is what is kept,
            // and StartGame parses it again.
            if (!ParseMode(v))
                r.error = "--mode takes beginner, expert, reverseExpert, timetrial or aiMultiplayer, not '" +
                          v + "'";
            else
                o.mode = v;
        } else if (a == "--data-dir")
            named(o.dataDir);
        else if (a == "--assets")
            named(o.assetsDir);
        else if (a == "--scene")
            named(o.scene);
        else if (a == "--demo")
            named(o.demo);
        else if (a == "--script")
            named(o.script);
        else if (a == "--screenshot")
            named(o.screenshot);
        else
            r.error = "unknown option '" + a + "'";
        // Stopping at the first mistake keeps its message from being overwritten by a later one.
        if (!r.error.empty()) break;
    }
    // Combinations are judged after the loop because options may come in any order. Each test runs
    // only while error is empty, so the first conflict found is the one reported. The optionals
    // are tested for presence, so "--frames 0 --seconds 0" is refused too.
    if (r.error.empty() && o.frames && o.seconds) r.error = "--frames and --seconds cannot be combined";
    if (r.error.empty() && o.inspect && o.headless)
        r.error = "--inspect needs a window; it cannot be combined with --headless";
    if (r.error.empty() && !o.screenshot.empty() && o.headless)
        r.error = "--screenshot draws in a window and --headless has none: use one or the other";
    if (r.error.empty() && o.frames && !o.headless)
        r.error = "--frames counts headless frames: add --headless, or give a window --seconds";
    if (r.error.empty() && !o.script.empty() && !o.screenshot.empty())
        r.error = "--script takes its pictures with its screenshot command: drop --screenshot";
    return r;
}

// Returns the first problem found, in the order script, assets, screenshot. Options left empty are
// skipped, since they stand for a default or for nothing to do.
std::string CheckFiles(const Options& o) {
    namespace fs = std::filesystem;
    // Passing an error code keeps the filesystem queries from throwing; a query that fails answers
    // false and is reported like a missing file or folder.
    std::error_code ec;
    if (!o.script.empty() && o.script != "-") {
        // a pipe or a device is a fine source of lines (--script <(...)); a folder reads as no lines
        if (fs::is_directory(o.script, ec)) return "--script '" + o.script + "' is a folder, not a script";
        if (!fs::exists(o.script, ec)) return "--script: there is no file '" + o.script + "'";
    }
    if (!o.assetsDir.empty()) {
        // Existence is tested before the kind, so that a missing path is not reported as being a
        // file.
        if (!fs::exists(o.assetsDir, ec)) return "--assets: there is no folder '" + o.assetsDir + "'";
        if (!fs::is_directory(o.assetsDir, ec))
            return "--assets '" + o.assetsDir + "' is a file, not a folder";
        if (!fs::is_directory(fs::path(o.assetsDir) / "levels", ec))
            return "--assets '" + o.assetsDir + "' holds no levels folder: it is not the game's data";
    }
    if (!o.screenshot.empty()) {
        if (fs::is_directory(o.screenshot, ec))
            return "--screenshot '" + o.screenshot + "' is a folder, not a file";
        // The picture itself need not exist yet, but its folder must. "out/shot.png" needs the
        // folder "out"; "shot.png" has an empty parent, which means the current folder and is not
        // checked.
        fs::path folder = fs::path(o.screenshot).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec))
            return "--screenshot: there is no folder '" + folder.string() + "' to write '" + o.screenshot +
                   "' in";
    }
    return {};
}

// An explicit --adverts wins over everything. Otherwise a window without a script gives on, a
// window with a script gives off, and a headless run gives off. A screenshot gives on by itself,
// whatever the window flag says.
AdvertFill AdvertsFill(const Options& options, bool window) {
    if (options.adverts) return *options.adverts;
    return (window && options.script.empty()) || !options.screenshot.empty() ? AdvertFill::on
                                                                             : AdvertFill::off;
}
