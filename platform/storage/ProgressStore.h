// The player's progress: 32-bit integers and single-precision floats under string keys, in a SQLite
// database in the progress folder. Reads come from an in-memory copy; every write is on disk before
// it returns. Nothing is ever deleted: an unreadable database is moved aside under a dated name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class ProgressStore {
public:
    // Opens the store in `folder` (created if missing), closing any open one. A database that cannot
    // be read is moved aside and the store starts on defaults. False when the folder cannot hold a
    // store at all; values then live in memory until Close.
    static bool Open(const std::string& folder);
    // Opens a fresh, empty store in a new temporary folder that Close removes (for tests).
    static bool OpenTemporary();
    // Checkpoints, closes, and empties the in-memory copy.
    static void Close();
    static bool IsOpen();
    // The folder of the open store; empty when none is open.
    static const std::string& folder();
    // The per-user default: $XDG_DATA_HOME/parkyard, else ~/.local/share/parkyard.
    static std::string DefaultFolder();

    // A key holds one type: reading or writing it as the other type is logged and answers the
    // default (a read) or changes nothing (a write).
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue);
    // NaN is refused with a log line, as it could not be read back.
    static void SetFloat(std::string_view key, float value);
    // Whether any value is stored under key (the console's check; game code reads with a default).
    static bool HasKey(std::string_view key);
    // What is stored under key, without the mismatch log line a typed read would write.
    enum class StoredType { None, Int, Float };
    static StoredType KeyType(std::string_view key);

    // Folds the write-ahead log into the database, a few milliseconds of disk work. Call at quiet
    // moments (a level end, a scene load) so that no write inside a played frame pays for it.
    static void Checkpoint();

    static constexpr const char* kFileName = "progress.db";
    // Writes between checkpoints after which a write checkpoints by itself, so the log stays bounded
    // even if no quiet moment comes.
    static constexpr int kWritesBeforeForcedCheckpoint = 4096;
};
