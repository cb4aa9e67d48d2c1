// Console commands. Each command is one branch of Execute; expectations share Evaluate so that
// `until` takes any of them.
#include "app/console/Console.h"

#include "app/console/ConsoleBindings.h"
#include "app/console/ObjectPaths.h"
#include "app/console/ValueParsing.h"
#include "gameplay/GamePlayManager.h"
#include "tools/autopilot/Autopilot.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <sstream>

namespace {
constexpr float kFloatTolerance = 1e-4f;
constexpr float kColorTolerance = 1e-3f;

using values::ParseCount;
using values::ParseFloat;
using values::ParseInt;
using values::ParseSeconds;

std::optional<bool> ParseBool(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return std::nullopt;
}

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

std::string FormatFloat(float f) {
    return ToString(Value(f));
}

// A value written in a script, read as the kind of value the field holds now.
std::optional<Value> ParseLike(const Value& exemplar, const FieldInfo& field,
                               const std::vector<ScriptToken>& args, size_t from, std::string& error) {
    if (from >= args.size()) {
        error = "a value is missing";
        return std::nullopt;
    }
    const std::string& t = args[from].text;
    if (!field.enumEntries.empty()) {
        // a number picks the entry by value, any other text by name
        auto n = ParseInt(t);
        if (n) return Value(*n);
        if (n.outOfRange) {
            error = n.error;
            return std::nullopt;
        }
        return Value(t);
    }
    if (std::holds_alternative<Vector3>(exemplar)) {
        if (from + 3 > args.size()) {
            error = "a vector takes three numbers";
            return std::nullopt;
        }
        auto x = ParseFloat(args[from].text), y = ParseFloat(args[from + 1].text),
             z = ParseFloat(args[from + 2].text);
        if (!x || !y || !z) {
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
    return Value(t);
}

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

std::string Show(const Value& v) {
    if (auto s = std::get_if<std::string>(&v)) return Quote(*s);
    return ToString(v);
}

struct FieldTarget {
    const FieldInfo* field = nullptr;
    Behaviour* instance = nullptr; // null for static fields
    std::string error;
};

struct OperationTarget {
    const OperationInfo* op = nullptr;
    Behaviour* instance = nullptr;
    std::string error;
};

std::pair<std::string, std::string> SplitMember(const std::string& s) {
    size_t dot = s.find('.');
    if (dot == std::string::npos) return {"", ""};
    return {s.substr(0, dot), s.substr(dot + 1)};
}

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
    r.instance = Engine::Get().FindFirstOfType(*type);
    if (!r.instance) r.error = "no live " + typeName + " for '" + opName + "'";
    return r;
}
} // namespace

Console::Console(std::string fileName) : fileName_(std::move(fileName)) {
    print = [](const std::string& s) {
        std::fputs(s.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    logMark_ = Log::Count();
}

int Console::Run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        int code = RunLine(line, number);
        if (code != 0) return code;
    }
    return 0;
}

int Console::RunLine(const std::string& line, int lineNumber) {
    LexedLine lexed = LexScriptLine(line);
    Outcome out;
    if (!lexed.error.empty())
        out = {2, lexed.error};
    else if (!lexed.tokens.empty())
        out = Execute(lexed.tokens);
    if (out.code != 0) print(fileName_ + ":" + std::to_string(lineNumber) + ": " + out.message);
    return out.code;
}

void Console::RunFrames(long frames) {
    for (long i = 0; i < frames; ++i)
        Engine::Get().Step(Engine::kHeadlessFrame);
}

namespace {
// `seconds` lies within 0 ... values::kMaxSeconds, so the count fits
long FramesFor(double seconds) {
    return static_cast<long>(std::ceil(seconds / Engine::kHeadlessFrame - 1e-6));
}

// One object at PATH, or an error that lists what matched.
GameObject* One(const std::string& path, std::string& error) {
    auto hits = FindByPath(path);
    if (hits.size() == 1) return hits.front();
    if (hits.empty()) {
        error = "no object at '" + path + "'";
    } else {
        error = "'" + path + "' is ambiguous: it matches";
        for (GameObject* go : hits)
            error += " " + FullPath(go);
    }
    return nullptr;
}
} // namespace

Console::Check Console::Evaluate(const std::vector<ScriptToken>& a, size_t i) {
    Check c;
    auto need = [&](size_t count) {
        if (a.size() - i < count) {
            c.error = "'" + a[i].text + "' takes " + std::to_string(count - 1) + " argument(s)";
            return false;
        }
        return true;
    };
    if (i >= a.size()) {
        c.error = "an expectation is missing";
        return c;
    }
    const std::string& what = a[i].text;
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
            auto text = bindings::TextOf(go);
            if (!text) {
                c.error = "'" + a[i + 1].text + "' has no text widget";
                return c;
            }
            c.holds = *text == a[i + 2].text;
            c.expected = Quote(a[i + 2].text);
            c.got = Quote(*text);
        } else if (what == "interactable") {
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
        auto stored = bindings::GetPref(key);
        if (kind == "absent") {
            c.holds = !stored;
            c.expected = "absent";
            c.got = stored ? (stored->first ? std::to_string(static_cast<int>(stored->second))
                                            : FormatFloat(static_cast<float>(stored->second)))
                           : "absent";
            return c;
        }
        if (!need(4)) return c;
        if (kind == "int") {
            auto want = ParseInt(a[i + 3].text);
            if (!want) {
                c.error = "pref int takes a whole number: " + want.error;
                return c;
            }
            c.expected = std::to_string(*want);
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
        c.holds = (what == "log") == found;
        c.expected =
            (what == "log" ? "a log line containing " : "no log line containing ") + Quote(a[i + 1].text);
        c.got = found ? "one" : "none";
        return c;
    }
    if (what.find('.') != std::string::npos) {
        if (!need(2)) return c;
        FieldTarget t = ResolveField(what);
        if (!t.error.empty()) {
            c.error = t.error;
            return c;
        }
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

Console::Outcome Console::Execute(const std::vector<ScriptToken>& a) {
    const std::string& cmd = a[0].text;
    auto argc = a.size() - 1;
    auto bad = [](std::string m) { return Outcome{2, std::move(m)}; };
    // a value that is there but wrong: the usage and why the value was refused
    auto badValue = [&](const std::string& usage, const std::string& why) { return bad(usage + ": " + why); };
    auto wantArgs = [&](size_t lo, size_t hi) { return argc >= lo && argc <= hi; };
    std::string error;

    if (cmd == "scene") {
        if (!wantArgs(1, 1)) return bad("scene takes a scene name");
        if (!SceneManager::IsRegistered(a[1].text)) return bad("no scene '" + a[1].text + "'");
        SceneManager::LoadSceneNow(a[1].text);
        RunFrames(1);
        return {};
    }
    if (cmd == "frames") {
        const std::string usage = "frames takes a whole number of frames";
        if (argc != 1) return bad(usage);
        auto n = ParseCount(a[1].text);
        if (!n) return badValue(usage, n.error);
        RunFrames(*n);
        return {};
    }
    if (cmd == "wait") {
        const std::string usage = "wait takes a number of seconds";
        if (argc != 1) return bad(usage);
        auto s = ParseSeconds(a[1].text);
        if (!s) return badValue(usage, s.error);
        RunFrames(FramesFor(*s));
        return {};
    }
    if (cmd == "until") {
        if (argc < 3 || a[a.size() - 2].text != "within")
            return bad("until takes EXPECTATION within SECONDS");
        auto s = ParseSeconds(a.back().text);
        if (!s) return badValue("until ... within takes a number of seconds", s.error);
        std::vector<ScriptToken> expectation(a.begin() + 1, a.end() - 2);
        long limit = FramesFor(*s);
        for (long f = 0;; ++f) {
            Check c = Evaluate(expectation, 0);
            if (!c.error.empty()) return bad(c.error);
            if (c.holds) return {};
            if (f >= limit)
                return {1, "expected " + c.expected + " within " + FormatFloat(static_cast<float>(*s)) +
                               " s, got " + c.got};
            RunFrames(1);
        }
    }
    if (cmd == "expect") {
        Check c = Evaluate(a, 1);
        if (!c.error.empty()) return bad(c.error);
        if (!c.holds) return {1, "expected " + c.expected + ", got " + c.got};
        return {};
    }
    if (cmd == "tap" || cmd == "press" || cmd == "release" || cmd == "drag") {
        if (argc < 1) return bad(cmd + " takes a path");
        GameObject* go = One(a[1].text, error);
        if (!go) return bad(error);
        auto at = bindings::CentreOf(go, error);
        // a held finger can always be lifted, even once its widget has been hidden under it
        if (!at && cmd == "release" && fingerDown_) at = fingerAt_;
        if (!at) return bad(error);
        fingerDown_ = cmd == "press" || cmd == "drag";
        fingerAt_ = *at;
        if (cmd == "tap") {
            if (argc != 1) return bad("tap takes a path");
            bindings::FingerDown(*at);
            RunFrames(1);
            bindings::FingerUp(*at);
            RunFrames(1);
        } else if (cmd == "press") {
            if (argc != 1) return bad("press takes a path");
            bindings::FingerDown(*at);
            RunFrames(1);
        } else if (cmd == "release") {
            if (argc != 1) return bad("release takes a path");
            bindings::FingerUp(*at);
            RunFrames(1);
        } else {
            const std::string usage = "drag takes PATH DX DY [FRAMES [OX OY]]";
            if (argc != 3 && argc != 4 && argc != 6) return bad(usage);
            auto dx = ParseFloat(a[2].text), dy = ParseFloat(a[3].text);
            auto n = argc >= 4 ? ParseCount(a[4].text, 1) : values::Parsed<long>{10L};
            // a start off the centre, so that a drag can go round a centre (a steering wheel)
            auto ox = argc == 6 ? ParseFloat(a[5].text) : values::Parsed<float>{0.0f};
            auto oy = argc == 6 ? ParseFloat(a[6].text) : values::Parsed<float>{0.0f};
            for (const values::Parsed<float>* f : {&dx, &dy, &ox, &oy})
                if (!*f) return badValue(usage, f->error);
            if (!n) return badValue(usage, n.error);
            const Vector2 start = *at + Vector2(*ox, *oy);
            bindings::FingerDown(start);
            RunFrames(1);
            for (long k = 1; k <= *n; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(*n);
                bindings::FingerMove(start + Vector2(*dx, *dy) * t);
                RunFrames(1);
            }
            bindings::FingerUp(start + Vector2(*dx, *dy));
            fingerDown_ = false;
            RunFrames(1);
        }
        return {};
    }
    if (cmd == "key" || cmd == "hold" || cmd == "unhold") {
        if (argc != 1) return bad(cmd + " takes a key name");
        if (!bindings::KnownKey(a[1].text)) return bad("no key named '" + a[1].text + "'");
        if (cmd == "key") {
            bindings::KeyDown(a[1].text);
            RunFrames(1);
            bindings::KeyUp(a[1].text);
        } else if (cmd == "hold") {
            bindings::KeyDown(a[1].text);
        } else {
            bindings::KeyUp(a[1].text);
        }
        return {};
    }
    if (cmd == "call") {
        if (!wantArgs(1, 2)) return bad("call takes TYPE.OP [ARG]");
        OperationTarget t = ResolveOperation(a[1].text);
        if (!t.error.empty()) return bad(t.error);
        Value arg;
        if (argc == 2) {
            const std::string& s = a[2].text;
            switch (t.op->arg) {
            case ArgKind::None:
                return bad(a[1].text + " takes no argument");
            case ArgKind::Bool:
                if (auto b = ParseBool(s))
                    arg = *b;
                else
                    return bad("'" + s + "' is not true or false");
                break;
            case ArgKind::Int: {
                auto n = ParseInt(s);
                if (n)
                    arg = *n;
                else if (n.outOfRange)
                    return bad(n.error);
                else
                    arg = s; // an enumeration by name
                break;
            }
            case ArgKind::Float: {
                auto f = ParseFloat(s);
                if (!f) return bad(f.error);
                arg = *f;
                break;
            }
            case ArgKind::String:
                arg = s;
                break;
            }
        } else if (t.op->arg != ArgKind::None) {
            return bad(a[1].text + " needs an argument");
        }
        t.op->call(*t.instance, arg);
        return {};
    }
    if (cmd == "set") {
        if (argc >= 1 && a[1].text == "pref") {
            if (argc != 4) return bad("set pref takes int|float KEY VALUE");
            if (a[2].text == "int") {
                auto n = ParseInt(a[4].text);
                if (!n) return badValue("set pref int takes a whole number", n.error);
                bindings::SetPrefInt(a[3].text, *n);
            } else if (a[2].text == "float") {
                auto f = ParseFloat(a[4].text);
                if (!f) return badValue("set pref float takes a number", f.error);
                bindings::SetPrefFloat(a[3].text, *f);
            } else {
                return bad("set pref takes int or float");
            }
            return {};
        }
        if (argc < 2) return bad("set takes TYPE.FIELD VALUE");
        FieldTarget t = ResolveField(a[1].text);
        if (!t.error.empty()) return bad(t.error);
        auto v = ParseLike(t.field->get(t.instance), *t.field, a, 2, error);
        if (!v) return bad(error);
        if (!t.field->set(t.instance, *v)) return bad("'" + ToString(*v) + "' does not fit " + a[1].text);
        return {};
    }
    if (cmd == "teleport") {
        if (argc < 2) return bad("teleport takes PATH X Y Z YAW or PATH to TARGET [YAW [DX DZ]]");
        GameObject* go = One(a[1].text, error);
        if (!go) return bad(error);
        Vector3 pos;
        Quaternion rot;
        if (a[2].text == "to") {
            if (!(argc == 3 || argc == 4 || argc == 6)) return bad("teleport PATH to TARGET [YAW [DX DZ]]");
            GameObject* target = One(a[3].text, error);
            if (!target) return bad(error);
            float yaw = 0, dx = 0, dz = 0;
            if (argc >= 4) {
                auto y = ParseFloat(a[4].text);
                if (!y) return badValue("teleport's YAW is a number", y.error);
                yaw = *y;
            }
            if (argc == 6) {
                auto x = ParseFloat(a[5].text), z = ParseFloat(a[6].text);
                if (!x || !z) return badValue("teleport's DX and DZ are numbers", (!x ? x : z).error);
                dx = *x;
                dz = *z;
            }
            Transform* tt = target->transform();
            pos = tt->position() + tt->right() * dx + tt->forward() * dz;
            rot = tt->rotation() * Quat::Euler(0, yaw, 0);
        } else {
            const std::string usage = "teleport takes PATH X Y Z YAW";
            if (argc != 5) return bad(usage);
            float v[4];
            for (int k = 0; k < 4; ++k) {
                auto f = ParseFloat(a[2 + k].text);
                if (!f) return badValue(usage, f.error);
                v[k] = *f;
            }
            pos = {v[0], v[1], v[2]};
            rot = Quat::Euler(0, v[3], 0);
        }
        go->transform()->SetPositionAndRotation(pos, rot);
        bindings::ClearVelocities(go);
        return {};
    }
    if (cmd == "autopark") {
        // the autopilot drives the active car into the spot through the driving controls
        const std::string usage = "autopark takes [within SECONDS]";
        if (argc != 0 && !(argc == 2 && a[1].text == "within")) return bad(usage);
        auto s = argc == 2 ? ParseSeconds(a[2].text) : values::Parsed<double>{120.0};
        if (!s) return badValue(usage, s.error);
        if (*s <= 0) return badValue(usage, "it needs more than 0 seconds");
        if (!GamePlayManager::instance) return bad("autopark needs a running gameplay scene");
        GameObject* holder = GameObject::Create("autopilot");
        auto* pilot = holder->AddComponent<Autopilot>();
        for (long f = FramesFor(*s); f > 0 && !pilot->done(); --f)
            RunFrames(1);
        const AutopilotReport r = pilot->report;
        Object::Destroy(holder);
        char figures[160];
        std::snprintf(figures, sizeof figures, "%d hurdle contact(s), %d plan(s), %.1f ms planning",
                      r.hurdleContacts, r.plans, r.planMsTotal);
        if (!r.solved)
            return {1, "autopark: not parked within " + FormatFloat(static_cast<float>(*s)) + " s (" +
                           (r.failed ? r.failure : std::string("still driving")) + "); " + figures};
        char took[32];
        std::snprintf(took, sizeof took, "%.2f", r.seconds);
        print(std::string("autopark: parked in ") + took + " s, " + figures);
        return {};
    }
    if (cmd == "seed") {
        const std::string usage = "seed takes a whole number";
        if (argc != 1) return bad(usage);
        auto n = values::ParseSeed(a[1].text);
        if (!n) return badValue(usage, n.error);
        Random::InitState(*n);
        return {};
    }
    if (cmd == "clear" && argc == 1 && a[1].text == "log") {
        logMark_ = Log::Count();
        return {};
    }
    if (cmd == "print") {
        if (argc != 1) return bad("print takes a path or TYPE.FIELD");
        const std::string& what = a[1].text;
        if (what.find('.') != std::string::npos && what.find('/') == std::string::npos &&
            !FindByPath(what).size()) {
            FieldTarget t = ResolveField(what);
            if (!t.error.empty()) return bad(t.error);
            print(what + " = " + Show(t.field->get(t.instance)));
            return {};
        }
        GameObject* go = One(what, error);
        if (!go) return bad(error);
        Transform* tr = go->transform();
        std::ostringstream s;
        s << FullPath(go) << (go->activeInHierarchy() ? " active" : " inactive") << " tag " << go->tag
          << " at " << ToString(tr->position()) << " euler " << ToString(tr->eulerAngles());
        if (auto text = bindings::TextOf(go)) s << " text " << Quote(*text);
        print(s.str());
        return {};
    }
    if (cmd == "screenshot") {
        if (argc != 1) return bad("screenshot takes a file name");
        if (!bindings::Screenshot(a[1].text)) print("screenshot skipped: no renderer in this run");
        return {};
    }
    return bad("unknown command '" + cmd + "'");
}
