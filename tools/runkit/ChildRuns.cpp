/*
 * Quotes words for the shell, runs a command line through popen until its output ends, and finds
 * the running binary's path.
 */
#include "tools/runkit/ChildRuns.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ChildOutput RunChild(const std::string& command) {
    ChildOutput out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.text.append(buf, n);
    out.status = pclose(pipe);
    return out;
}

std::string SelfPath(const char* argv0) {
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    return ec ? std::string(argv0) : self;
}
