// The automation console: runs a script of commands against the game, headless or in a window, the
// way a tester drives it by hand. Exit codes: 0 every expectation held, 1 one failed, 2 the script is
// wrong. When the game ends the run (its quit button, a closed window) the script stops there with 0:
// the command under way is cut short and the lines after it are not run.
#pragma once

#include "app/console/FrameDriver.h"
#include "devtools/console/CommandTable.h"
#include "devtools/console/ScriptLexer.h"

#include "platform/engine/Math.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

class Console {
public:
    // `fileName` is used only in messages. Frames run headless unless `frames` runs them.
    explicit Console(std::string fileName, FrameDriver* frames = nullptr);
    // The table's handlers hold this console.
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Runs every line; stops at the first failure or script error.
    int Run(std::istream& script);
    // Runs one line (for tests and interactive use); same codes as Run.
    int RunLine(const std::string& line, int lineNumber = 1);

    // The console's own commands, then those of the libraries linked into the game.
    const CommandTable& commands() const { return commands_; }

    // Where messages go (standard output by default).
    std::function<void(const std::string&)> print;

private:
    struct Check {
        bool holds = false;
        std::string expected, got; // when it does not hold
        std::string error;         // the expectation itself is wrong (code 2)
    };

    Check Evaluate(const std::vector<ScriptToken>& args, size_t from);
    void RunFrames(long frames);

    // The console's own commands, one row each of the table built in the constructor.
    CommandOutcome LoadScene(CommandCall& call);
    CommandOutcome Frames(CommandCall& call);
    CommandOutcome TimeFrames(CommandCall& call);
    CommandOutcome Wait(CommandCall& call);
    CommandOutcome Until(CommandCall& call);
    CommandOutcome Expect(CommandCall& call);
    CommandOutcome Finger(CommandCall& call); // tap and drag
    CommandOutcome Hold(CommandCall& call);   // press and release
    CommandOutcome Key(CommandCall& call);    // key, hold and unhold
    CommandOutcome Pad(CommandCall& call);    // a scripted game controller
    CommandOutcome CallOperation(CommandCall& call);
    CommandOutcome Set(CommandCall& call);
    CommandOutcome Teleport(CommandCall& call);
    CommandOutcome Seed(CommandCall& call);
    CommandOutcome Clear(CommandCall& call);
    CommandOutcome Print(CommandCall& call);
    CommandOutcome Screenshot(CommandCall& call);
    CommandOutcome Help(CommandCall& call);

    std::string fileName_;
    HeadlessFrames headless_;
    FrameDriver* frames_ = &headless_;
    bool ended_ = false; // the game ended the run; no frame runs any more
    CommandTable commands_;
    size_t logMark_ = 0;
    // A finger put down by press and not yet lifted, one per widget, so that several can be held
    // at once; the widget is known by its full path, which a reloaded scene gives again.
    struct HeldFinger {
        std::string widget;
        int id = 0;
        Vector2 at{0.0f}; // where it went down
    };
    std::vector<HeldFinger> held_;
    int FreeFingerId() const;
};
