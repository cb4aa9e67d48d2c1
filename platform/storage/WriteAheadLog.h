// A look at the write-ahead log beside a SQLite database before SQLite opens it. SQLite replays the
// log up to its first bad frame and silently drops everything after it; a torn tail left by a crash
// is expected there, but a finished commit after the bad frame means the log itself was damaged.
#pragma once

#include <string>

struct WriteAheadLogReading {
    bool damaged = false;      // a bad header or a finished commit that SQLite would not replay
    int readableCommits = 0;   // commits that SQLite replays
    int unreadableCommits = 0; // finished commits after the damage
    std::string what;          // for a log line: where the damage lies
};

// Reads the log at `path` frame by frame (at most kInspectedBytes of it). A missing, empty or
// unreadable file reads as no damage: SQLite would replay nothing from it either.
WriteAheadLogReading InspectWriteAheadLog(const std::string& path);

// Far beyond any log of the store, which checkpoints every few thousand writes.
constexpr long long kInspectedBytes = 256LL << 20;
