// The console's own commands, a table of name, usage and handler; expectations share Evaluate so
// that `until` takes any of them.
#include "app/console/Console.h"

#include "app/console/ConsoleBindings.h"
#include "app/console/ObjectPaths.h"
#include "devtools/console/ValueParsing.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <istream>
#include <sstream>

namespace {
// Largest difference at which two floats still count as equal. Fields, image fill, time scale and
// float preferences are compared with it; for a Vector3 it bounds the length of the difference,
// not each component. A fill of 0.50005 meets `fill PATH 0.5`, one of 0.5002 does not.
constexpr float kFloatTolerance = 1e-4f;
// Ten times wider than the float tolerance and applied to each channel on its own, so a script may
// round a channel to three decimals: the rounding is at most 0.0005 off.
constexpr float kColorTolerance = 1e-3f;

using values::ParseCount;
using values::ParseFloat;
using values::ParseInt;
using values::ParseSeconds;

// Takes the two exact lower-case words; "1", "True" or an empty text give nullopt, and each caller
// words its own error.
std::optional<bool> ParseBool(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

// Escapes line breaks, quotes and backslashes, so a text of several lines stays on one line of a
// message and its ends can be seen.
std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out + "\"";
}

// Goes through Value so that a number in a message is written just as Show writes a float field.
std::string FormatFloat(float f) {
    return ToString(Value(f));
}

// A value written in a script, read as the kind of value the field holds now.
std::optional<Value> ParseLike(const Value& exemplar, const FieldInfo& field,
                               const std::vector<ScriptToken>& args, size_t from, std::string& error) {
    // `from` may be one past the last token, so it is checked before the first token is read.
    if (from >= args.size()) {
        error = "a value is missing";
        return std::nullopt;
    }
    const std::string& t = args[from].text;
    // Tested before the kind of the held value, because an entry may be given by name and the int
    // branch below would refuse that.
    if (!field.enumEntries.empty()) {
        // a number picks the entry by value, any other text by name
        auto n = ParseInt(t);
        if (n) return Value(*n);
        // Text that is no number at all is taken as an entry's name, but a number too large is an
        // error here; otherwise its digits would be passed on as a name. The name itself is not
        // looked up in the entries at this point.
        if (n.outOfRange) {
            error = n.error;
            return std::nullopt;
        }
        return Value(t);
    }
    // The one kind that needs three tokens. In `set T.F 1 2 3` there are five tokens and `from` is
    // 2, so 2 + 3 > 5 is false and the vector is read; with one number fewer it is refused before
    // any index runs past the end.
    if (std::holds_alternative<Vector3>(exemplar)) {
        if (from + 3 > args.size()) {
            error = "a vector takes three numbers";
            return std::nullopt;
        }
        auto x = ParseFloat(args[from].text), y = ParseFloat(args[from + 1].text),
             z = ParseFloat(args[from + 2].text);
        if (!x || !y || !z) {
            // All three numbers are parsed first; the message then carries the error of the first
            // one that failed, in the order x, y, z.
            error = "a vector takes three numbers: " + (!x ? x : !y ? y : z).error;
            return std::nullopt;
        }
        return Value(Vector3(*x, *y, *z));
    }
    if (std::holds_alternative<bool>(exemplar)) {
        if (auto b = ParseBool(t)) return Value(*b);
        error = "'" + t + "' is not true or false";
        return std::nullopt;
    }
    if (std::holds_alternative<int>(exemplar)) {
        auto n = ParseInt(t);
        if (n) return Value(*n);
        error = n.error;
        return std::nullopt;
    }
    if (std::holds_alternative<float>(exemplar)) {
        auto f = ParseFloat(t);
        if (f) return Value(*f);
        error = f.error;
        return std::nullopt;
    }
    // A kind with no branch above takes the token's text unchanged.
    return Value(t);
}

// The kind of `a` picks the rule, so callers pass the field's present value first. A float accepts
// any `b` that AsFloat can turn into a number and a vector needs another vector, both within the
// tolerance; every other kind must be exactly equal.
bool SameValue(const Value& a, const Value& b) {
    if (auto fa = std::get_if<float>(&a)) {
        auto fb = AsFloat(b);
        return fb && std::fabs(*fa - *fb) <= kFloatTolerance;
    }
    if (auto va = std::get_if<Vector3>(&a)) {
        auto vb = std::get_if<Vector3>(&b);
        return vb && glm::length(*va - *vb) <= kFloatTolerance;
    }
    return a == b;
}

// Strings are quoted, so an empty text or one ending in spaces can still be recognised in a
// message.
std::string Show(const Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return Quote(*s);
    return ToString(v);
}

// What ResolveField found. Look at `error` first: when no object of the type is live, `field` is
// already set although the target cannot be used. With an empty error, `field` is set, and so is
// `instance` unless the field is static.
struct FieldTarget {
    const FieldInfo* field = nullptr;
    Behaviour* instance = nullptr; // null for static fields
    std::string error;
};

// Follows the same contract as FieldTarget, except that an empty error always means a non-null
// instance, because an operation is called on an object.
struct OperationTarget {
    const OperationInfo* op = nullptr;
    Behaviour* instance = nullptr;
    std::string error;
};

// Splits at the first dot, so "A.b.c" gives "A" and "b.c". Without a dot both halves are empty;
// the resolvers test the type half, which also catches a text that begins with a dot.
std::pair<std::string, std::string> SplitMember(const std::string& s) {
    size_t dot = s.find('.');
    if (dot == std::string::npos) return {"", ""};
    return {s.substr(0, dot), s.substr(dot + 1)};
}

// Writes `error` only on failure, so a resolver can hand in its own result's error and just test
// the pointer.
const TypeInfo* FindType(const std::string& typeName, std::string& error) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) error = "no behaviour type '" + typeName + "'";
    return type;
}

FieldTarget ResolveField(const std::string& member) {
    FieldTarget r;
    auto [typeName, fieldName] = SplitMember(member);
    if (typeName.empty()) {
        r.error = "'" + member + "' is not TYPE.FIELD";
        return r;
    }
    const TypeInfo* type = FindType(typeName, r.error);
    if (!type) return r;
    r.field = type->FindField(fieldName);
    if (!r.field) {
        r.error = typeName + " has no field '" + fieldName + "'";
        return r;
    }
    // A static field can be read and set while no object of its type is live. For any other field
    // the object is the one FindFirstOfType returns; a script has no way here to choose among
    // several.
    if (!r.field->isStatic) {
        r.instance = Engine::Get().FindFirstOfType(*type);
        if (!r.instance) r.error = "no live " + typeName + " for '" + fieldName + "'";
    }
    return r;
}

OperationTarget ResolveOperation(const std::string& member) {
    OperationTarget r;
    auto [typeName, opName] = SplitMember(member);
    if (typeName.empty()) {
        r.error = "'" + member + "' is not TYPE.OP";
        return r;
    }
    const TypeInfo* type = FindType(typeName, r.error);
    if (!type) return r;
    r.op = type->FindOperation(opName);
    if (!r.op) {
        r.error = typeName + " has no operation '" + opName + "'";
        return r;
    }
    // Unlike a field, an operation needs a live object in every case.
    r.instance = Engine::Get().FindFirstOfType(*type);
    if (!r.instance) r.error = "no live " + typeName + " for '" + opName + "'";
    return r;
}
} // namespace

Console::Console(std::string fileName, FrameDriver* frames) : fileName_(std::move(fileName)) {
    // A null driver leaves frames_ as the class declares it. Otherwise the console keeps the
    // pointer itself, so the driver must live as long as the console uses it.
    if (frames) frames_ = frames;
    // Each line is flushed at once, so a reader on a pipe sees it while the script is still
    // running.
    print = [](const std::string& s) {
        std::fputs(s.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    // The log expectations look only past this mark, so lines logged before the console was made
    // do not count for them.
    logMark_ = Log::Count();
    // One handler may serve several names: Finger, Hold and Key tell them apart by
    // call.command.name. A name changed in the table therefore has to be changed in its handler
    // too.
    struct Row {
        const char* name;
        const char* usage;
        CommandOutcome (Console::*run)(CommandCall&);
    };
    static constexpr Row kOwn[] = {
        {"scene", "a scene name", &Console::LoadScene},
        {"frames", "a whole number of frames", &Console::Frames},
        {"time", "a whole number of frames", &Console::TimeFrames},
        {"wait", "a number of seconds", &Console::Wait},
        {"until", "EXPECTATION within SECONDS", &Console::Until},
        {"expect", "EXPECTATION", &Console::Expect},
        {"tap", "a path", &Console::Finger},
        {"press", "a path", &Console::Hold},
        {"release", "a path", &Console::Hold},
        {"drag", "PATH DX DY [FRAMES [OX OY]]", &Console::Finger},
        {"key", "a key name", &Console::Key},
        {"hold", "a key name", &Console::Key},
        {"unhold", "a key name", &Console::Key},
        {"pad", "connect|disconnect [ID], axis NAME VALUE [ID] or press|release|tap BUTTON [ID]",
         &Console::Pad},
        {"call", "TYPE.OP [ARG]", &Console::CallOperation},
        {"set", "TYPE.FIELD VALUE or pref int|float KEY VALUE", &Console::Set},
        {"teleport", "PATH X Y Z YAW or PATH to TARGET [YAW [DX DZ]]", &Console::Teleport},
        {"seed", "a whole number", &Console::Seed},
        {"clear", "log", &Console::Clear},
        {"print", "a path or TYPE.FIELD", &Console::Print},
        {"screenshot", "a file name", &Console::Screenshot},
        {"help", "[COMMAND]", &Console::Help},
    };
    // The stored handlers capture `this`, so the console must stay at its address as long as its
    // commands can run. The member pointer is copied out of the row.
    for (const Row& row : kOwn)
        commands_.Add(
            {row.name, row.usage, [this, run = row.run](CommandCall& call) { return (this->*run)(call); }});
    // The library's commands join the same table, so RunLine dispatches them and `help` lists them
    // like the console's own.
    for (const Command* command : LibraryCommands().All())
        commands_.Add(*command);
}

// Runs lines until one fails and returns that line's code. The commands here use 2 for a line that
// cannot be understood or carried out and 1 for an expectation that does not hold. Lines count
// from 1, blank ones included, so the number in a message matches the script.
int Console::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        int code = RunLine(line, number);
        if (code != 0) return code;
        // The game ending early is no failure: the reason is printed and the run returns 0. The
        // driver is asked for the reason again here, so once it has reported an end it must go on
        // doing so.
        if (ended_) {
            print(fileName_ + ":" + std::to_string(number) + ": " + *frames_->Ended() +
                  "; the script ends here");
            return 0;
        }
    }
    return 0;
}

int Console::RunLine(const std::string& line, int lineNumber) {
    // Once the game has ended, further lines do nothing and count as success.
    if (ended_) return 0;
    // A line that cannot be split into tokens fails with code 2 and runs nothing; one without
    // tokens leaves the outcome at success.
    LexedLine lexed = LexScriptLine(line);
    CommandOutcome out;
    if (!lexed.error.empty())
        out = {2, lexed.error};
    else if (!lexed.tokens.empty())
        out = commands_.Run(
            lexed.tokens, [this](long frames) { RunFrames(frames); }, print);
    // a command the game's end cut short cannot be judged: it saw frames that never ran
    if (ended_) out = {};
    // Handlers return bare messages; the file and line are put in front of them here, in one
    // place.
    if (out.code != 0) print(fileName_ + ":" + std::to_string(lineNumber) + ": " + out.message);
    return out.code;
}

// Every command's frames pass through here, the library's through the callback RunLine gives them.
// The driver is asked after each step, so no frame is run once it has reported an end, and a long
// `wait` stops early. Zero frames change nothing.
void Console::RunFrames(long frames) {
    for (long i = 0; i < frames && !ended_; ++i) {
        frames_->Step();
        ended_ = frames_->Ended().has_value();
    }
}

namespace {
// One object at PATH, or an error that lists what matched.
GameObject* One(const std::string& path, std::string& error) {
    auto hits = FindByPath(path);
    if (hits.size() == 1) return hits.front();
    if (hits.empty()) {
        error = "no object at '" + path + "'";
    } else {
        // Lists the full path of every match, so the script's author can see how to make the path
        // specific.
        error = "'" + path + "' is ambiguous: it matches";
        for (GameObject* go : hits)
            error += " " + FullPath(go);
    }
    return nullptr;
}
} // namespace

// `i` is the index of the expectation's first word: 1 for `expect`, 0 for `until`, which cuts its
// expectation out first. A non-empty `error` means the question could not be judged and the rest
// is not to be used; otherwise `holds` is the answer and `expected` and `got` are for the message.
// It runs no frames, so `until` can ask again after each one.
Console::Check Console::Evaluate(const std::vector<ScriptToken>& a, size_t i) {
    Check c;
    // `count` includes the expectation's own word: `text` needs 3 tokens, and the message then
    // says it takes 2 arguments.
    auto need = [&](size_t count) {
        if (a.size() - i < count) {
            c.error = "'" + a[i].text + "' takes " + std::to_string(count - 1) + " argument(s)";
            return false;
        }
        return true;
    };
    // Must come before the first use of `need`: a.size() - i is unsigned and would wrap to a huge
    // count if `i` were past the end.
    if (i >= a.size()) {
        c.error = "an expectation is missing";
        return c;
    }
    const std::string& what = a[i].text;
    // These five share one path lookup. `color` needs 6 tokens: the word, the path and four
    // channels; the others need 3.
    if (what == "text" || what == "active" || what == "interactable" || what == "fill" || what == "color") {
        if (!need(what == "color" ? 6 : 3)) return c;
        GameObject* go = One(a[i + 1].text, c.error);
        if (!go) return c;
        if (what == "active") {
            auto want = ParseBool(a[i + 2].text);
            if (!want) {
                c.error = "active takes true or false";
                return c;
            }
            c.holds = go->activeInHierarchy() == *want;
            c.expected = a[i + 2].text;
            c.got = go->activeInHierarchy() ? "true" : "false";
        } else if (what == "text") {
            // An object without a text widget is an error rather than a mismatch, so `until` stops
            // at once instead of waiting for its whole limit.
            auto text = bindings::TextOf(go);
            if (!text) {
                c.error = "'" + a[i + 1].text + "' has no text widget";
                return c;
            }
            c.holds = *text == a[i + 2].text;
            c.expected = Quote(a[i + 2].text);
            c.got = Quote(*text);
        } else if (what == "interactable") {
            // The written word is judged before the object, so a misspelt `true` is reported even
            // when the object is no control either.
            auto want = ParseBool(a[i + 2].text);
            auto is = bindings::InteractableOf(go);
            if (!want || !is) {
                c.error =
                    !want ? "interactable takes true or false" : "'" + a[i + 1].text + "' is not a control";
                return c;
            }
            c.holds = *is == *want;
            c.expected = a[i + 2].text;
            c.got = *is ? "true" : "false";
        } else if (what == "fill") {
            auto want = ParseFloat(a[i + 2].text);
            auto is = bindings::FillOf(go);
            if (!want || !is) {
                c.error =
                    !want ? "fill takes a number: " + want.error : "'" + a[i + 1].text + "' has no image";
                return c;
            }
            c.holds = std::fabs(*is - *want) <= kFloatTolerance;
            c.expected = FormatFloat(*want);
            c.got = FormatFloat(*is);
        } else {
            float w[4];
            // The four channels sit at i + 2 to i + 5, after the word and the path.
            for (int k = 0; k < 4; ++k) {
                auto f = ParseFloat(a[i + 2 + k].text);
                if (!f) {
                    c.error = "color takes four numbers: " + f.error;
                    return c;
                }
                w[k] = *f;
            }
            auto is = bindings::ColorOf(go);
            if (!is) {
                c.error = "'" + a[i + 1].text + "' has no colour";
                return c;
            }
            float g[4] = {is->r, is->g, is->b, is->a};
            // Starts true and is cleared by any channel outside the tolerance, so all four, alpha
            // included, have to match.
            c.holds = true;
            for (int k = 0; k < 4; ++k)
                c.holds &= std::fabs(g[k] - w[k]) <= kColorTolerance;
            c.expected = FormatFloat(w[0]) + " " + FormatFloat(w[1]) + " " + FormatFloat(w[2]) + " " +
                         FormatFloat(w[3]);
            c.got = FormatFloat(g[0]) + " " + FormatFloat(g[1]) + " " + FormatFloat(g[2]) + " " +
                    FormatFloat(g[3]);
        }
        return c;
    }
    if (what == "pref") {
        if (!need(3)) return c;
        const std::string& kind = a[i + 1].text;
        const std::string& key = a[i + 2].text;
        // Empty when the key is not stored. `first` tells whether the preference is an int,
        // `second` is its number.
        auto stored = bindings::GetPref(key);
        if (kind == "absent") {
            c.holds = !stored;
            c.expected = "absent";
            c.got = stored ? (stored->first ? std::to_string(static_cast<int>(stored->second))
                                            : FormatFloat(static_cast<float>(stored->second)))
                           : "absent";
            return c;
        }
        // `pref absent KEY` is complete with three tokens; int and float also carry a value, so
        // the count is checked again once the kind is known not to be absent.
        if (!need(4)) return c;
        if (kind == "int") {
            auto want = ParseInt(a[i + 3].text);
            if (!want) {
                c.error = "pref int takes a whole number: " + want.error;
                return c;
            }
            c.expected = std::to_string(*want);
            // The stored kind is part of the expectation: a float preference of 3 does not meet
            // `pref int KEY 3`, and the message then gives "a float" instead of the number, which
            // would look like a match.
            c.holds = stored && stored->first && static_cast<long>(stored->second) == *want;
            c.got = !stored         ? "absent"
                    : stored->first ? std::to_string(static_cast<long>(stored->second))
                                    : "a float";
        } else if (kind == "float") {
            auto want = ParseFloat(a[i + 3].text);
            if (!want) {
                c.error = "pref float takes a number: " + want.error;
                return c;
            }
            c.expected = FormatFloat(*want);
            // The stored number is narrowed to float first, so it is compared at the same
            // precision as the number read from the script.
            c.holds = stored && !stored->first &&
                      std::fabs(static_cast<float>(stored->second) - *want) <= kFloatTolerance;
            c.got = !stored          ? "absent"
                    : !stored->first ? FormatFloat(static_cast<float>(stored->second))
                                     : "an int";
        } else {
            c.error = "pref takes int, float or absent";
        }
        return c;
    }
    if (what == "scene") {
        if (!need(2)) return c;
        c.expected = a[i + 1].text;
        c.got = SceneManager::GetActiveScene()->name();
        c.holds = c.expected == c.got;
        return c;
    }
    if (what == "focus") { // the widget the keyboard and controller focus is on, by name, or none
        if (!need(2)) return c;
        c.expected = a[i + 1].text;
        c.got = bindings::FocusedName();
        c.holds = c.expected == c.got;
        return c;
    }
    if (what == "timescale") {
        if (!need(2)) return c;
        auto want = ParseFloat(a[i + 1].text);
        if (!want) {
            c.error = "timescale takes a number: " + want.error;
            return c;
        }
        c.holds = std::fabs(Time::timeScale() - *want) <= kFloatTolerance;
        c.expected = FormatFloat(*want);
        c.got = FormatFloat(Time::timeScale());
        return c;
    }
    if (what == "log" || what == "no-log") {
        if (!need(2)) return c;
        bool found = Log::Contains(a[i + 1].text, logMark_);
        // One search serves both words: `log` holds when the text was found, `no-log` when it was
        // not (false == false).
        c.holds = (what == "log") == found;
        c.expected =
            (what == "log" ? "a log line containing " : "no log line containing ") + Quote(a[i + 1].text);
        c.got = found ? "one" : "none";
        return c;
    }
    // Any other word with a dot is read as TYPE.FIELD. The fixed words above contain no dot, so
    // none of them can be mistaken for a field.
    if (what.find('.') != std::string::npos) {
        if (!need(2)) return c;
        FieldTarget t = ResolveField(what);
        if (!t.error.empty()) {
            c.error = t.error;
            return c;
        }
        // Read before the wanted value, because ParseLike needs it to know what kind to read. The
        // same copy is then compared and shown, so verdict and message cannot disagree.
        Value now = t.field->get(t.instance);
        auto want = ParseLike(now, *t.field, a, i + 1, c.error);
        if (!want) return c;
        c.holds = SameValue(now, *want);
        c.expected = Show(*want);
        c.got = Show(now);
        return c;
    }
    c.error = "unknown expectation '" + what + "'";
    return c;
}

CommandOutcome Console::LoadScene(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    const std::string& name = call.args[1].text;
    // Checked first, so that a misspelt name leaves the running scene in place.
    if (!SceneManager::IsRegistered(name)) return {2, "no scene '" + name + "'"};
    SceneManager::LoadSceneNow(name);
    // One frame runs straight after the load, so the next line of the script meets a scene that
    // has already been stepped once.
    RunFrames(1);
    return {};
}

CommandOutcome Console::Frames(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    auto n = ParseCount(call.args[1].text);
    if (!n) return call.BadValue(n.error);
    RunFrames(*n);
    return {};
}

// The wall time of each frame as run here, showing and the whole of its drawing included (it waits
// for the GL to finish): the frame cost of a scene in a window, the same measure in a desktop window
// and on a browser's page.
CommandOutcome Console::TimeFrames(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    // At least one frame is required: the mean divides by the number of times and the median reads
    // an element of them.
    auto n = ParseCount(call.args[1].text, 1);
    if (!n) return call.BadValue(n.error);
    std::vector<double> times;
    ended_ = frames_->Ended().has_value(); // a quit asked for between frames runs no frame to time
    for (long i = 0; i < *n && !ended_; ++i) {
        auto start = std::chrono::steady_clock::now();
        RunFrames(1);
        frames_->FinishDrawing();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // the game's end cut it short: no measure of frames that never ran
    if (times.size() < static_cast<size_t>(*n)) return {};
    double mean = 0.0;
    for (double t : times)
        mean += t / static_cast<double>(times.size());
    // Sorted for the median, the element at size / 2: of 5 frames the third, of 4 the third as
    // well, which is the upper of the two middle ones.
    std::sort(times.begin(), times.end());
    char line[120];
    std::snprintf(line, sizeof line, "time: %zu frames, mean %.2f ms, median %.2f ms", times.size(), mean,
                  times[times.size() / 2]);
    print(line);
    return {};
}

// Waits in game frames: the seconds become a frame count through FramesFor, and nothing here
// sleeps.
CommandOutcome Console::Wait(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    auto s = ParseSeconds(call.args[1].text);
    if (!s) return call.BadValue(s.error);
    RunFrames(FramesFor(*s));
    return {};
}

CommandOutcome Console::Until(CommandCall& call) {
    const auto& a = call.args;
    // The shortest form has three arguments: one word of expectation, `within` and the seconds.
    // `within` is looked for only next to last, so the same word may also occur inside the
    // expectation.
    if (call.argc() < 3 || a[a.size() - 2].text != "within") return call.Usage();
    auto s = ParseSeconds(a.back().text);
    if (!s) return {2, "until ... within takes a number of seconds: " + s.error};
    // Drops the command at the front and the last two tokens: `until scene Menu within 2` leaves
    // `scene Menu`.
    std::vector<ScriptToken> expectation(a.begin() + 1, a.end() - 2);
    long limit = FramesFor(*s);
    // Asks before running a frame, so an expectation that already holds costs no time. With a
    // limit of 3 it is judged after 0, 1, 2 and 3 frames and fails only after the last of these.
    for (long f = 0;; ++f) {
        Check c = Evaluate(expectation, 0);
        // An error is final and not retried: a path that matches no object ends the wait with code
        // 2 at once.
        if (!c.error.empty()) return {2, c.error};
        if (c.holds || ended_) return {};
        if (f >= limit)
            return {1, "expected " + c.expected + " within " + FormatFloat(static_cast<float>(*s)) +
                           " s, got " + c.got};
        RunFrames(1);
    }
}

// Judges once, at this moment, without running a frame. Code 2 means the expectation could not be
// judged, code 1 that it was judged and did not hold.
CommandOutcome Console::Expect(CommandCall& call) {
    Check c = Evaluate(call.args, 1);
    if (!c.error.empty()) return {2, c.error};
    if (!c.holds) return {1, "expected " + c.expected + ", got " + c.got};
    return {};
}

namespace {
// The finger of taps and drags: the mouse's, which a press never takes.
constexpr int kPassingFinger = 0;
} // namespace

// Returns the lowest id above the passing finger's that no press holds: with 1 and 3 held it gives
// 2. An id is free again once its finger is released.
int Console::FreeFingerId() const {
    for (int id = kPassingFinger + 1;; ++id) {
        bool taken = false;
        for (const HeldFinger& f : held_)
            taken |= f.id == id;
        if (!taken) return id;
    }
}

CommandOutcome Console::Hold(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    const std::string& path = call.args[1].text;
    std::string error;
    GameObject* go = One(path, error);
    if (!go) return {2, error};
    // Held fingers are keyed by the full path, so `press` and `release` may spell the same
    // widget's path differently.
    const std::string widget = FullPath(go);
    auto held =
        std::find_if(held_.begin(), held_.end(), [&](const HeldFinger& f) { return f.widget == widget; });
    if (call.command.name == "press") {
        if (held != held_.end()) return {2, "'" + path + "' is already held by a press"};
        auto at = bindings::CentreOf(go, error);
        if (!at) return {2, error};
        // The finger stays in held_ across commands until `release` names the same widget. The
        // point is kept with it for a release that can no longer find the widget's centre.
        HeldFinger finger{widget, FreeFingerId(), *at};
        held_.push_back(finger);
        bindings::FingerDown(finger.id, finger.at);
        RunFrames(1);
        return {};
    }
    if (held == held_.end()) return {2, "'" + path + "' is not held: release lifts the finger of a press"};
    // a held finger can always be lifted, even once its widget has been hidden under it
    std::string hidden;
    // Lifts at the widget's present centre, which may have moved since the press, and falls back
    // to the point where the finger went down. The text in `hidden` is thrown away because a
    // missing centre is no failure here.
    Vector2 at = bindings::CentreOf(go, hidden).value_or(held->at);
    // Copied out before the erase, which invalidates `held`; `at` is already worked out for the
    // same reason.
    int id = held->id;
    held_.erase(held);
    bindings::FingerUp(id, at);
    RunFrames(1);
    return {};
}

// Serves `tap` and `drag`. Both need one object with a centre, so that is settled before the words
// part ways.
CommandOutcome Console::Finger(CommandCall& call) {
    const auto& a = call.args;
    const size_t argc = call.argc();
    if (argc < 1) return call.Usage();
    std::string error;
    GameObject* go = One(a[1].text, error);
    if (!go) return {2, error};
    auto at = bindings::CentreOf(go, error);
    if (!at) return {2, error};
    if (call.command.name == "tap") {
        if (argc != 1) return call.Usage();
        // Down and up are in separate frames, so the game sees the finger held for a whole frame;
        // the second frame lets the release take effect before the next line of the script.
        bindings::FingerDown(kPassingFinger, *at);
        RunFrames(1);
        bindings::FingerUp(kPassingFinger, *at);
        RunFrames(1);
        return {};
    }
    // Five arguments are refused because OX means nothing without OY.
    if (argc != 3 && argc != 4 && argc != 6) return call.Usage();
    auto dx = ParseFloat(a[2].text), dy = ParseFloat(a[3].text);
    // Ten frames when left out. A written count must be at least 1, since each move divides by it.
    auto n = argc >= 4 ? ParseCount(a[4].text, 1) : values::Parsed<long>{10L};
    // a start off the centre, so that a drag can go round a centre (a steering wheel)
    auto ox = argc == 6 ? ParseFloat(a[5].text) : values::Parsed<float>{0.0f};
    auto oy = argc == 6 ? ParseFloat(a[6].text) : values::Parsed<float>{0.0f};
    // Every number is checked before the finger goes down, so a bad one cannot leave a finger on
    // the screen.
    for (const values::Parsed<float>* f : {&dx, &dy, &ox, &oy})
        if (!*f) return call.BadValue(f->error);
    if (!n) return call.BadValue(n.error);
    const Vector2 start = *at + Vector2(*ox, *oy);
    bindings::FingerDown(kPassingFinger, start);
    RunFrames(1);
    // Each point is worked out from the start, not from the previous point, so rounding does not
    // add up, and the last step has t = 1. With DX 100 and 4 frames the offsets are 25, 50, 75 and
    // 100. A drag takes FRAMES + 2 frames in all: one for the touch, the moves, and one for the
    // lift.
    for (long k = 1; k <= *n; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(*n);
        bindings::FingerMove(kPassingFinger, start + Vector2(*dx, *dy) * t);
        RunFrames(1);
    }
    bindings::FingerUp(kPassingFinger, start + Vector2(*dx, *dy));
    RunFrames(1);
    return {};
}

// Presses for `key` and `hold`, lifts for `key` and `unhold`, and runs a frame only in between for
// `key`. Since `hold` and `unhold` run none, several keys can change before the same next frame.
CommandOutcome Console::Key(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    const std::string& key = call.args[1].text;
    // An unknown name is refused before any key state changes.
    if (!bindings::KnownKey(key)) return {2, "no key named '" + key + "'"};
    const std::string& cmd = call.command.name;
    if (cmd != "unhold") bindings::KeyDown(key);
    if (cmd == "key") RunFrames(1);
    if (cmd != "hold") bindings::KeyUp(key);
    return {};
}

CommandOutcome Console::Pad(CommandCall& call) {
    const auto& a = call.args;
    const size_t argc = call.argc();
    if (argc < 1) return call.Usage();
    const std::string& what = a[1].text;
    // the controller's id comes last and is optional: 1 when left out
    auto idAt = [&](size_t i) -> std::optional<int> {
        // `i` is the index the id would have. `pad tap NAME` has two arguments, so idAt(3) answers
        // 1; `pad tap NAME 2` reads the third. Nullopt therefore means only that something was
        // written there and is not a usable whole number.
        if (argc < i) return 1;
        auto n = ParseInt(a[i].text);
        return n ? std::optional<int>(*n) : std::nullopt;
    };
    if (what == "connect" || what == "disconnect") {
        if (argc > 2) return call.Usage();
        auto id = idAt(2);
        if (!id) return {2, "pad " + what + " takes a whole number for the controller"};
        // Like `axis`, `press` and `release`, this runs no frame, so a script can set up several
        // controls before the game steps again.
        bindings::PadPlug(*id, what == "connect");
        return {};
    }
    if (what == "axis") {
        if (argc < 3 || argc > 4) return call.Usage();
        if (!bindings::KnownPadAxis(a[2].text)) return {2, "no controller axis named '" + a[2].text + "'"};
        auto v = ParseFloat(a[3].text);
        if (!v) return {2, "pad axis takes a number: " + v.error};
        auto id = idAt(4);
        if (!id) return {2, "pad axis takes a whole number for the controller"};
        bindings::PadAxisTo(*id, a[2].text, *v);
        return {};
    }
    if (what == "press" || what == "release" || what == "tap") {
        if (argc < 2 || argc > 3) return call.Usage();
        if (!bindings::KnownPadButton(a[2].text))
            return {2, "no controller button named '" + a[2].text + "'"};
        auto id = idAt(3);
        if (!id) return {2, "pad " + what + " takes a whole number for the controller"};
        // The same pattern as in Key: `tap` goes down, runs one frame and comes up, while `press`
        // and `release` each do one half.
        if (what != "release") bindings::PadButtonTo(*id, a[2].text, true);
        if (what == "tap") RunFrames(1);
        if (what != "press") bindings::PadButtonTo(*id, a[2].text, false);
        return {};
    }
    return call.Usage();
}

CommandOutcome Console::CallOperation(CommandCall& call) {
    const auto& a = call.args;
    if (call.argc() < 1 || call.argc() > 2) return call.Usage();
    OperationTarget t = ResolveOperation(a[1].text);
    if (!t.error.empty()) return {2, t.error};
    // Left at its default for an operation that takes no argument.
    Value arg;
    if (call.argc() == 2) {
        const std::string& s = a[2].text;
        // The operation's declared kind decides how the text is read, not the look of the text:
        // "5" stays a string for a String operation. An argument given to an operation that takes
        // none is refused rather than dropped.
        switch (t.op->arg) {
        case ArgKind::None:
            return {2, a[1].text + " takes no argument"};
        case ArgKind::Bool:
            if (auto b = ParseBool(s))
                arg = *b;
            else
                return {2, "'" + s + "' is not true or false"};
            break;
        case ArgKind::Int: {
            auto n = ParseInt(s);
            if (n)
                arg = *n;
            else if (n.outOfRange)
                return {2, n.error};
            else
                arg = s; // an enumeration by name
            break;
        }
        case ArgKind::Float: {
            auto f = ParseFloat(s);
            if (!f) return {2, f.error};
            arg = *f;
            break;
        }
        case ArgKind::String:
            arg = s;
            break;
        }
    } else if (t.op->arg != ArgKind::None) {
        return {2, a[1].text + " needs an argument"};
    }
    // The instance cannot be null here, because ResolveOperation reports that case as an error.
    // The call runs no frame.
    t.op->call(*t.instance, arg);
    return {};
}

CommandOutcome Console::Set(CommandCall& call) {
    const auto& a = call.args;
    const size_t argc = call.argc();
    // `pref` has no dot, so it cannot be confused with TYPE.FIELD. Its form has exactly four
    // arguments: the word, the kind, the key and the value.
    if (argc >= 1 && a[1].text == "pref") {
        if (argc != 4) return {2, "set pref takes int|float KEY VALUE"};
        if (a[2].text == "int") {
            auto n = ParseInt(a[4].text);
            if (!n) return {2, "set pref int takes a whole number: " + n.error};
            bindings::SetPrefInt(a[3].text, *n);
        } else if (a[2].text == "float") {
            auto f = ParseFloat(a[4].text);
            if (!f) return {2, "set pref float takes a number: " + f.error};
            bindings::SetPrefFloat(a[3].text, *f);
        } else {
            return {2, "set pref takes int or float"};
        }
        return {};
    }
    if (argc < 2) return call.Usage();
    FieldTarget t = ResolveField(a[1].text);
    if (!t.error.empty()) return {2, t.error};
    std::string error;
    // The field's present value serves only as a sample of the kind to read. For a static field
    // the instance is null in both the get and the set.
    auto v = ParseLike(t.field->get(t.instance), *t.field, a, 2, error);
    if (!v) return {2, error};
    // The field itself has the last word: text that parsed well may still be turned down by its
    // setter, and that is reported with code 2.
    if (!t.field->set(t.instance, *v)) return {2, "'" + ToString(*v) + "' does not fit " + a[1].text};
    return {};
}

CommandOutcome Console::Teleport(CommandCall& call) {
    const auto& a = call.args;
    const size_t argc = call.argc();
    if (argc < 2) return call.Usage();
    std::string error;
    GameObject* go = One(a[1].text, error);
    if (!go) return {2, error};
    Vector3 pos;
    Quaternion rot;
    // The word `to` in second place picks the relative form; it is no number, so it cannot be the
    // X of the absolute form.
    if (a[2].text == "to") {
        // Five arguments are refused because DX needs DZ.
        if (!(argc == 3 || argc == 4 || argc == 6)) return {2, "teleport PATH to TARGET [YAW [DX DZ]]"};
        GameObject* target = One(a[3].text, error);
        if (!target) return {2, error};
        float yaw = 0, dx = 0, dz = 0;
        if (argc >= 4) {
            auto y = ParseFloat(a[4].text);
            if (!y) return {2, "teleport's YAW is a number: " + y.error};
            yaw = *y;
        }
        if (argc == 6) {
            auto x = ParseFloat(a[5].text), z = ParseFloat(a[6].text);
            if (!x || !z) return {2, "teleport's DX and DZ are numbers: " + (!x ? x : z).error};
            dx = *x;
            dz = *z;
        }
        Transform* tt = target->transform();
        // The offsets run along the target's own axes, not the world's: DX 0 and DZ 2 put the
        // object two units in front of the target whichever way it faces.
        pos = tt->position() + tt->right() * dx + tt->forward() * dz;
        // Multiplied on the right, so the yaw turns about the target's own up axis: 180 faces the
        // object opposite to the target, and 0 copies its rotation.
        rot = tt->rotation() * Quat::Euler(0, yaw, 0);
    } else {
        const std::string usage = "teleport takes PATH X Y Z YAW";
        if (argc != 5) return {2, usage};
        float v[4];
        for (int k = 0; k < 4; ++k) {
            auto f = ParseFloat(a[2 + k].text);
            if (!f) return {2, usage + ": " + f.error};
            v[k] = *f;
        }
        pos = {v[0], v[1], v[2]};
        // An absolute heading: whatever tilt the object had before is lost.
        rot = Quat::Euler(0, v[3], 0);
    }
    // Reached only after every name and number has been accepted, so a bad line leaves the object
    // where it was.
    go->transform()->SetPositionAndRotation(pos, rot);
    // Without this a moving object would carry its old speed on from the new place.
    bindings::ClearVelocities(go);
    return {};
}

CommandOutcome Console::Seed(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    auto n = values::ParseSeed(call.args[1].text);
    if (!n) return call.BadValue(n.error);
    // Restarts the random sequence from this seed, so what is drawn afterwards can be repeated
    // from run to run.
    Random::InitState(*n);
    return {};
}

CommandOutcome Console::Clear(CommandCall& call) {
    if (call.argc() != 1 || call.args[1].text != "log") return call.Usage();
    // Moves the mark and deletes nothing: later `log` and `no-log` expectations see only lines
    // written from here on.
    logMark_ = Log::Count();
    return {};
}

CommandOutcome Console::Print(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    const std::string& what = call.args[1].text;
    // An object's name may contain a dot too. The text is read as TYPE.FIELD only if it has no
    // slash and matches no object as a path, so an existing object wins over a field.
    if (what.find('.') != std::string::npos && what.find('/') == std::string::npos &&
        !FindByPath(what).size()) {
        FieldTarget t = ResolveField(what);
        if (!t.error.empty()) return {2, t.error};
        print(what + " = " + Show(t.field->get(t.instance)));
        return {};
    }
    std::string error;
    GameObject* go = One(what, error);
    if (!go) return {2, error};
    Transform* tr = go->transform();
    std::ostringstream s;
    s << FullPath(go) << (go->activeInHierarchy() ? " active" : " inactive") << " tag " << go->tag << " at "
      << ToString(tr->position()) << " euler " << ToString(tr->eulerAngles());
    // Added only for an object with a text widget; quoting keeps a text of several lines on the
    // one printed line.
    if (auto text = bindings::TextOf(go)) s << " text " << Quote(*text);
    print(s.str());
    return {};
}

CommandOutcome Console::Screenshot(CommandCall& call) {
    if (call.argc() != 1) return call.Usage();
    const std::string& file = call.args[1].text;
    // A run without a renderer prints a note and goes on, so the same script can pass with or
    // without a window. A picture that could not be written fails the line with code 2.
    switch (frames_->Screenshot(file)) {
    case FrameDriver::Picture::Written:
        break;
    case FrameDriver::Picture::NoRenderer:
        print("screenshot skipped: no renderer in this run");
        break;
    case FrameDriver::Picture::Failed:
        return {2, "cannot write the screenshot '" + file + "'"};
    }
    return {};
}

CommandOutcome Console::Help(CommandCall& call) {
    if (call.argc() > 1) return call.Usage();
    // With a name, prints that command's usage alone and fails with code 2 if there is none;
    // without one, prints the usage of every command in the table.
    if (call.argc() == 1) {
        const Command* command = commands_.Find(call.args[1].text);
        if (!command) return {2, "unknown command '" + call.args[1].text + "'"};
        print(command->UsageLine());
        return {};
    }
    for (const Command* command : commands_.All())
        print(command->UsageLine());
    return {};
}
