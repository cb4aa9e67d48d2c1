// Parsing of the command line; every option is listed in UsageText.
#include "app/Options.h"

#include <charconv>

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

std::optional<GameModes> ParseMode(const std::string& name) {
    for (const EnumEntry& e : EnumNames<GameModes>::entries)
        if (name == e.name) return static_cast<GameModes>(e.value);
    return std::nullopt;
}

std::string UsageText() {
    return "usage: parkyard [options]\n"
           "  (no options)          play in a window\n"
           "  --headless            run without a window or renderer, in fixed frames of 1/60 s\n"
           "  --frames N            headless: stop after N frames\n"
           "  --seconds S           headless: stop after S seconds of frames\n"
           "  --script FILE         headless: run a console script and exit with its result (- reads stdin)\n"
           "  --seed N              seed the random generator (headless runs default to 1)\n"
           "  --data-dir DIR        where progress is stored (default: the per-user data folder)\n"
           "  --assets DIR          where the game's data files are (default: the built-in assets)\n"
           "  --mode NAME           start a run of this mode directly (beginner, expert, reverseExpert, ...)\n"
           "  --level N             and of this level (default 1)\n"
           "  --scene NAME          start in the scene NAME\n"
           "  --demo NAME           start a demo scene\n"
           "  --screenshot FILE     write a PNG of the window after --after seconds and exit\n"
           "  --after S             seconds to run before the screenshot (default 1)\n"
           "  --inspect             F1 shows or hides the objects under the pointer with their fields\n"
           "  --inspect-at X,Y      --inspect, shown from the start and looking at pixel X,Y (from the\n"
           "                        bottom-left) instead of the pointer: for --screenshot runs\n"
           "  --verbose             echo the log to standard error\n"
           "  --help                this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--inspect") o.inspect = true;
        else if (a == "--inspect-at") {
            if (!value(v)) break;
            size_t comma = v.find(',');
            float x = 0, y = 0;
            if (comma == std::string::npos || !ParseNumber(v.substr(0, comma), x) ||
                !ParseNumber(v.substr(comma + 1), y) || !(x >= 0) || !(y >= 0))
                r.error = "--inspect-at takes a pixel position X,Y, not '" + v + "'";
            else {
                o.inspect = true;
                o.inspectAt = Vector2(x, y);
            }
        }
        else if (a == "--frames") {
            long n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) r.error = "--frames takes a whole number of frames, not '" + v + "'";
            else o.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, s) || !(s >= 0)) r.error = "--seconds takes a number of seconds, not '" + v + "'";
            else o.seconds = s;
        } else if (a == "--seed") {
            unsigned s = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, s)) r.error = "--seed takes a whole number, not '" + v + "'";
            else o.seed = s;
        } else if (a == "--after") {
            double s = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, s) || !(s >= 0)) r.error = "--after takes a number of seconds, not '" + v + "'";
            else o.screenshotAfter = s;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) break;
            if (!ParseNumber(v, n) || n < 0) r.error = "--level takes a level number, not '" + v + "'";
            else o.level = n;
        } else if (a == "--mode") {
            if (!value(v)) break;
            if (!ParseMode(v)) r.error = "--mode takes beginner, expert, reverseExpert, timetrial or aiMultiplayer, not '" + v + "'";
            else o.mode = v;
        } else if (a == "--data-dir") value(o.dataDir);
        else if (a == "--assets") value(o.assetsDir);
        else if (a == "--scene") value(o.scene);
        else if (a == "--demo") value(o.demo);
        else if (a == "--script") value(o.script);
        else if (a == "--screenshot") value(o.screenshot);
        else r.error = "unknown option '" + a + "'";
        if (!r.error.empty()) break;
    }
    if (r.error.empty() && o.frames && o.seconds) r.error = "--frames and --seconds cannot be combined";
    if (r.error.empty() && o.inspect && o.headless)
        r.error = "--inspect needs a window; it cannot be combined with --headless";
    return r;
}
