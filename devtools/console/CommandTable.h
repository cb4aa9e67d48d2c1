// The console's commands by name, each with its usage and its handler. The console registers its own;
// a library the game links registers its commands into LibraryCommands() at start-up, and every
// console takes them after its own, so the console never names the library.
#pragma once

#include "devtools/console/ScriptLexer.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CommandOutcome {
    int code = 0;        // 0 ok, 1 an expectation failed, 2 the script is wrong
    std::string message; // for codes 1 and 2
};

struct Command;

// One line being run, as its command's handler sees it.
struct CommandCall {
    const Command& command;
    const std::vector<ScriptToken>& args;          // args[0] is the command's name
    std::function<void(long frames)> runFrames;    // steps the game by headless frames of 1/60 s
    std::function<void(const std::string&)> print; // one line of output

    // The words after the command's name.
    size_t argc() const { return args.size() - 1; }
    // A script error (code 2) with the command's usage: "wait takes a number of seconds".
    CommandOutcome Usage() const;
    // A script error with the usage and why a value written there was refused.
    CommandOutcome BadValue(const std::string& why) const;
};

struct Command {
    std::string name;
    std::string usage; // what follows "NAME takes": "a number of seconds", "[within SECONDS]"
    std::function<CommandOutcome(CommandCall&)> run;

    // "NAME takes USAGE", or "NAME takes no arguments" for an empty usage.
    std::string UsageLine() const;
};

class CommandTable {
public:
    // False, with a log line, for an empty name or one already taken: the first command keeps it.
    bool Add(Command command);
    const Command* Find(std::string_view name) const;
    // Sorted by name.
    std::vector<const Command*> All() const;
    // Runs a lexed line that is not empty; a first word that names no command is a script error.
    CommandOutcome Run(const std::vector<ScriptToken>& args, std::function<void(long)> runFrames,
                       std::function<void(const std::string&)> print) const;

private:
    std::map<std::string, Command, std::less<>> commands_;
};

// The commands of the libraries linked into the game, filled at start-up.
CommandTable& LibraryCommands();

// The headless frames that cover `seconds` (0 ... values::kMaxSeconds, so the count fits).
long FramesFor(double seconds);
