// The player's progress: 32-bit integers and single-precision floats under string keys, in a SQLite
// database in the progress folder. Reads come from an in-memory copy; every write is on disk before
// it returns, or waits in memory and is tried again. Nothing is ever deleted: an unreadable database,
// or one whose write-ahead log is damaged, is moved aside under a dated name.
//
// Two games on one folder: one writes at a time. The first to open the folder holds it (a lock on
// kLockFileName) until it closes; a game that opens it meanwhile plays with the values as they stood,
// keeps its own changes in memory, and says that its progress cannot be saved. Only the game that holds
// the folder ever moves a file aside, creates the table or writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class ProgressStore {
public:
    // Opens the store in `folder` (created if missing), closing any open one. A database that cannot
    // be read is moved aside and the store starts on defaults; a damaged log is moved aside with its
    // database and the store starts on what could still be read from them. The store opens read-only
    // (values read, writes kept in memory, SaveProblem set) when another game holds the folder or the
    // folder or file takes no writes. False when the folder cannot hold a store at all (it is missing
    // and cannot be made, it is no folder, or a store file in it is a FIFO, a device or any other
    // non-regular file, which is refused without being opened); values then live in memory until Close.
    static bool Open(const std::string& folder);
    // Opens a fresh, empty store in a new temporary folder that Close removes (for tests).
    static bool OpenTemporary();
    // Tries the waiting writes once more, logs the keys of any that still fail, checkpoints, closes,
    // and empties the in-memory copy.
    static void Close();
    // Whether a store is open, read-only included.
    static bool IsOpen();
    // The folder of the open store; empty when none is open.
    static const std::string& folder();
    // The per-user default: $XDG_DATA_HOME/parkyard, else ~/.local/share/parkyard; in a browser,
    // /progress, which the page keeps in the browser's storage.
    static std::string DefaultFolder();

    // A key holds one type: reading or writing it as the other type is logged and answers the
    // default (a read) or changes nothing (a write).
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    // The value is readable at once. If the write fails (a full disk, a file-size limit, a read-only
    // file) it waits in memory with every other waiting value, and all are tried again with the next
    // write, at each Checkpoint and at Close. A store deleted or replaced while the game runs is
    // recreated with every value. A value equal to the one held is written only when another program
    // has changed the database since, which the store notices then and at checkpoints.
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defaultValue);
    // NaN is refused with a log line, as it could not be read back.
    static void SetFloat(std::string_view key, float value);
    // Whether any value is stored under key (the console's check; game code reads with a default).
    static bool HasKey(std::string_view key);
    // What is stored under key, without the mismatch log line a typed read would write.
    enum class StoredType { None, Int, Float };
    static StoredType KeyType(std::string_view key);

    // Writes any waiting values and folds the write-ahead log into the database, a few milliseconds
    // of disk work. Call at quiet moments (a level end, a scene load) so that no write inside a played
    // frame pays for it.
    static void Checkpoint();

    // Whether writes reach the disk now: false while the store is read-only, while values wait for a
    // retry, and while none is open.
    static bool CanSave();
    // Why progress cannot be saved, one line for the player ("Progress cannot be saved: the disk is
    // full"); empty while it can. Cleared when waiting values are written after all.
    static const std::string& SaveProblem();
    // Called with SaveProblem() the first time progress cannot be saved after an Open, never again
    // until the next Open; a problem found before the handler is set is handed to it when it is set.
    // The log has the details. An empty handler stops the calls.
    static void SetSaveProblemHandler(std::function<void(const std::string&)> handler);
    // Called with the store's folder each time its files have changed on disk (a write, a checkpoint),
    // for a keeper that copies them elsewhere: the browser build's page copies them into the browser's
    // storage. Not called for a temporary store. An empty handler stops the calls.
    static void SetWrittenHandler(std::function<void(const std::string& folder)> handler);
    // That keeper could not keep the files (its storage is full or refused): `reason` is a save
    // problem, told like any other, kept apart from the database's own (SaveProblem gives the
    // database's first); an empty reason once it keeps them again clears it, and only it.
    static void SetOutsideSaveProblem(const std::string& reason);

    static constexpr const char* kFileName = "progress.db";
    // Held with flock by the game that writes; never removed, it only marks the folder.
    static constexpr const char* kLockFileName = "progress.lock";
    // Writes between checkpoints after which a write checkpoints by itself, so the log stays bounded
    // even if no quiet moment comes.
    static constexpr int kWritesBeforeForcedCheckpoint = 4096;
};
