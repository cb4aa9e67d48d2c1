// The automation console: runs a script of commands against the game, headless, the way a tester
// drives it by hand. Exit codes: 0 every expectation held, 1 one failed, 2 the script is wrong.
#pragma once

#include "app/console/ScriptLexer.h"

#include "platform/engine/Math.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class Console {
public:
    // `fileName` is used only in messages.
    explicit Console(std::string fileName);

    // Runs every line; stops at the first failure or script error.
    int Run(std::istream& script);
    // Runs one line (for tests and interactive use); same codes as Run.
    int RunLine(const std::string& line, int lineNumber = 1);

    // Where messages go (standard output by default).
    std::function<void(const std::string&)> print;

private:
    struct Outcome {
        int code = 0;        // 0 ok, 1 expectation failed, 2 script error
        std::string message; // for codes 1 and 2
    };
    struct Check {
        bool holds = false;
        std::string expected, got; // when it does not hold
        std::string error;         // the expectation itself is wrong (code 2)
    };

    Outcome Execute(const std::vector<ScriptToken>& args);
    Check Evaluate(const std::vector<ScriptToken>& args, size_t from);
    void RunFrames(long frames);

    std::string fileName_;
    size_t logMark_ = 0;
    bool fingerDown_ = false; // the console's finger is held (press)
    Vector2 fingerAt_{0.0f};  // where it went down
};
