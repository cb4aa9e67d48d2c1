// The command table and the script errors every command words the same way.
#include "devtools/console/CommandTable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <cmath>

// Keeps commands by name, runs a lexed line through the matching handler and words the usage
// errors. Run looks up the first word and gives the handler a CommandCall, whose Usage and
// BadValue answer code 2 with the same UsageLine text. Add turns away nameless, handlerless and
// duplicate commands, so Run can call what it finds.
CommandOutcome CommandCall::Usage() const {
    return {2, command.UsageLine()};
}

CommandOutcome CommandCall::BadValue(const std::string& why) const {
    return {2, command.UsageLine() + ": " + why};
}

std::string Command::UsageLine() const {
    return name + " takes " + (usage.empty() ? "no arguments" : usage);
}

bool CommandTable::Add(Command command) {
    if (command.name.empty() || !command.run) {
        Log::Error("console: a command without a name or a handler is refused");
        return false;
    }
    if (commands_.contains(command.name)) {
        Log::Error("console: a second command '" + command.name + "' is refused; the first one stays");
        return false;
    }
    // The map key needs its own copy, as the stored command keeps its name for UsageLine.
    std::string name = command.name;
    commands_.emplace(std::move(name), std::move(command));
    return true;
}

const Command* CommandTable::Find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::vector<const Command*> CommandTable::All() const {
    std::vector<const Command*> all;
    for (const auto& [name, command] : commands_)
        all.push_back(&command);
    return all;
}

CommandOutcome CommandTable::Run(const std::vector<ScriptToken>& args, std::function<void(long)> runFrames,
                                 std::function<void(const std::string&)> print) const {
    // args must hold at least one token: front() on an empty vector is undefined.
    const Command* command = Find(args.front().text);
    if (!command) return {2, "unknown command '" + args.front().text + "'"};
    CommandCall call{*command, args, std::move(runFrames), std::move(print)};
    return command->run(call);
}

CommandTable& LibraryCommands() {
    // Built on the first call, so libraries may register during static initialisation in any
    // order.
    static CommandTable table;
    return table;
}

long FramesFor(double seconds) {
    // Rounds up, less a hair so that rounding error adds no frame: at 1/60 s, 0.5 s is 30 frames
    // and 0.51 s is 31.
    return static_cast<long>(std::ceil(seconds / Engine::kHeadlessFrame - 1e-6));
}
