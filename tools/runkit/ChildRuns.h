// Runs of a tool in child processes of its own: each run starts from a clean process, so one run's
// state (the engine's singletons, the progress store) never reaches the next.
#pragma once

#include <string>

std::string ShellQuoted(const std::string& s);

struct ChildOutput {
    std::string text; // standard output and error together
    int status = -1;  // as pclose answers; -1 when the process could not be started
};
// Runs `command` through the shell and gathers what it prints.
ChildOutput RunChild(const std::string& command);

// This program's own path, for running itself again.
std::string SelfPath(const char* argv0);
