// The progress store on SQLite: WAL journal with synchronous=FULL, so each autocommitted upsert is
// durable when it returns; automatic checkpoints off, so the game chooses when to pay for one. The
// game that writes holds an flock on the lock file for as long as its store is open; flock, unlike
// SQLite's own fcntl locks, is not dropped when some other descriptor of the file is closed.
#include "platform/storage/ProgressStore.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Log.h"
#include "platform/storage/WriteAheadLog.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr int32_t kApplicationId = 0x50595244; // "PYRD"
constexpr int kSchemaVersion = 1;

struct Entry {
    bool isFloat = false;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    bool durable = false; // false while the database does not hold this value
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

struct State {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* dataVersion = nullptr;
    int64_t knownDataVersion = 0; // changes only when another connection commits
    std::string folder;
    std::string path;
    std::string temporaryFolder; // removed on Close
    Values values;
    std::vector<std::string> waiting; // keys whose value the database does not hold yet
    int writesSinceCheckpoint = 0;
    int lockFd = -1;
    dev_t device = 0; // the database file as opened, to notice it deleted or replaced
    ino_t inode = 0;
    bool readOnly = false;
    std::string problem; // for the player, while progress cannot be saved
    bool told = false;   // the handler has heard of a problem since Open
    std::string outside; // for the player, while the outside keeper cannot keep the files
    bool warnedMemoryOnly = false;
};

State& S() {
    static State state;
    return state;
}

// Outlives Close and Open: the app sets it once.
std::function<void(const std::string&)>& ProblemHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

// Outlives Close and Open, like the problem handler.
std::function<void(const std::string&)>& WrittenHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

void TellWritten(const State& s) {
    if (WrittenHandler() && !s.folder.empty() && s.temporaryFolder.empty()) WrittenHandler()(s.folder);
}

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Why an open failed: the file's content is bad (move it aside), or the folder or the disk is.
enum class OpenResult { Ok, Unreadable, Unavailable };

struct Opened {
    OpenResult result = OpenResult::Ok;
    std::string reason;
};

OpenResult Classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_ERROR: // every statement here is fixed, so this means a table or column we do not know
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
        return OpenResult::Unreadable;
    default:
        return OpenResult::Unavailable;
    }
}

void CloseDatabase(State& s) {
    if (s.upsert) sqlite3_finalize(s.upsert);
    if (s.dataVersion) sqlite3_finalize(s.dataVersion);
    if (s.db) sqlite3_close_v2(s.db);
    s.upsert = nullptr;
    s.dataVersion = nullptr;
    s.db = nullptr;
}

// The player hears of the first problem after an Open only; later ones are logged by their callers.
void Tell(State& s, const std::string& problem) {
    if (!s.told && ProblemHandler()) {
        s.told = true;
        ProblemHandler()(problem);
    }
}

void CannotSave(State& s, const std::string& reason) {
    if (!s.problem.empty()) return;
    s.problem = "Progress cannot be saved: " + reason;
    Tell(s, s.problem);
}

std::string KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// The store's files must be plain files: opening a FIFO waits for a writer that never comes.
std::string SpecialFile(const std::string& folder) {
    for (const char* name : {"", "-wal", "-shm", "-journal"}) {
        std::string path = folder + "/" + ProgressStore::kFileName + name;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return Quoted(path) + " is not a regular file (it is " + KindOf(st.st_mode) + ")";
    }
    std::string lock = folder + "/" + ProgressStore::kLockFileName;
    struct stat st {};
    if (::stat(lock.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Quoted(lock) + " is not a regular file (it is " + KindOf(st.st_mode) + ")";
    return {};
}

enum class Hold { Writer, OtherGame, NoLock };

Hold TakeLock(State& s, const std::string& folder) {
    std::string lock = folder + "/" + ProgressStore::kLockFileName;
    int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    // a read-only folder may still hold the lock file of an earlier run, and a read-only descriptor
    // takes an flock as well
    if (fd < 0) fd = ::open(lock.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Hold::NoLock;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Hold::NoLock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return errno == EWOULDBLOCK ? Hold::OtherGame : Hold::NoLock;
    }
    s.lockFd = fd;
    return Hold::Writer;
}

void ReleaseLock(State& s) {
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

// Empty when the folder and the file (if any) take writes; else why not, for the player.
std::string NotWritable(const std::string& folder, const std::string& path) {
    if (::access(folder.c_str(), W_OK) != 0) return "the data folder is read-only";
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        return "the save file is read-only";
    return {};
}

// What a failed write means for the player.
std::string WriteFailure(sqlite3* db, int rc) {
    int err = db ? sqlite3_system_errno(db) : 0;
    if ((rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EFBIG || err == EDQUOT)
        return "the disk is full";
    if ((rc & 0xff) == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM)
        return "the save file is read-only";
    return "the disk refused a write";
}

// Runs a statement that returns at most one row and hands back its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    std::string text;
    int rc = QueryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

Opened Fail(State& s, int rc, const std::string& what) {
    Opened o{Classify(rc), what + ": " + (s.db ? sqlite3_errmsg(s.db) : sqlite3_errstr(rc))};
    CloseDatabase(s);
    return o;
}

Opened FailUnreadable(State& s, std::string reason) {
    CloseDatabase(s);
    return {OpenResult::Unreadable, std::move(reason)};
}

// Copies the rows into `into`; a row that is not an int or a float is skipped with a log line.
int LoadRows(sqlite3* db, const std::string& path, Values& into) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        Entry e;
        e.durable = true;
        int type = sqlite3_column_type(stmt, 1);
        if (type == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(stmt, 1);
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
                Log::Warning("ProgressStore: skipped key " + Quoted(key) + " in " + Quoted(path) + ": " +
                             std::to_string(v) + " is not a 32-bit integer");
                continue;
            }
            e.intValue = static_cast<int32_t>(v);
        } else if (type == SQLITE_FLOAT) {
            double v = sqlite3_column_double(stmt, 1);
            if (!(std::fabs(v) <= std::numeric_limits<float>::max()) && !std::isinf(v)) {
                Log::Warning("ProgressStore: skipped key " + Quoted(key) + " in " + Quoted(path) +
                             ": the value is not a single-precision float");
                continue;
            }
            e.isFloat = true;
            e.floatValue = static_cast<float>(v);
        } else {
            Log::Warning("ProgressStore: skipped key " + Quoted(key) + " in " + Quoted(path) +
                         ": the value is neither an integer nor a float");
            continue;
        }
        into[std::move(key)] = e;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Looks at the file's header before SQLite opens it: SQLite may tidy away the write-ahead log of a
// file it cannot use, and that log must move aside untouched with its file. Empty when the header
// gives no reason to refuse; SQLite itself then has the last word.
std::string HeaderProblem(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    unsigned char header[100];
    size_t got = std::fread(header, 1, sizeof(header), f);
    std::fclose(f);
    if (got == 0) return {}; // an empty file is a new database
    if (got < sizeof(header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return "not a SQLite database";
    uint32_t version = BigEndian32(header + 60), appId = BigEndian32(header + 68);
    if (appId != 0 && (appId != uint32_t(kApplicationId) || version != uint32_t(kSchemaVersion)))
        return "not a progress store of this game (application id " + std::to_string(appId) + ", version " +
               std::to_string(version) + ")";
    return {};
}

// Sets the connection up as every open does: no checkpoint or log removal on close (Checkpoint does
// that when the store is sound), full result codes, and a wait while another connection writes.
void Configure(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
}

// Makes the table of a new database. The decision is taken again inside the write transaction, and
// the table is made only if missing, so a database that some other connection created meanwhile
// is simply used.
int CreateTable(sqlite3* db) {
    std::string create =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
        ";COMMIT;";
    int64_t appId = 0;
    int rc = QueryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK && appId == 0) rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Opens the database at `path` for writing and reads its rows into `rows`.
Opened TryOpen(State& s, const std::string& path, Values& rows) {
    if (std::string problem = HeaderProblem(path); !problem.empty()) return {OpenResult::Unreadable, problem};
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(s, rc, "cannot open");
    Configure(s.db);

    std::string mode;
    if ((rc = QueryText(s.db, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK)
        return Fail(s, rc, "cannot read");
    if (mode != "wal") {
        CloseDatabase(s);
        return {OpenResult::Unavailable,
                "the folder does not allow a write-ahead log (journal mode " + mode + ")"};
    }
    rc = sqlite3_exec(s.db, "PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0;", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return Fail(s, rc, "cannot configure");

    int64_t appId = 0, version = 0, tables = 0;
    if ((rc = QueryInt(s.db, "PRAGMA application_id", appId)) != SQLITE_OK ||
        (rc = QueryInt(s.db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(s.db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK)
        return Fail(s, rc, "cannot read");

    if (appId == 0 && version == 0 && tables == 0) {
        // A new database. The value column has no declared type, so SQLite keeps integers and reals
        // apart exactly as they were bound: the stored type is the key's type.
        if ((rc = CreateTable(s.db)) != SQLITE_OK) {
            Opened o = Fail(s, rc, "cannot create the table");
            o.result = OpenResult::Unavailable; // a failed creation says nothing about the file
            return o;
        }
        if ((rc = QueryInt(s.db, "PRAGMA application_id", appId)) != SQLITE_OK ||
            (rc = QueryInt(s.db, "PRAGMA user_version", version)) != SQLITE_OK)
            return Fail(s, rc, "cannot read");
    }
    if (appId != kApplicationId || version != kSchemaVersion)
        return FailUnreadable(s, "not a progress store of this game (application id " +
                                     std::to_string(appId) + ", version " + std::to_string(version) + ")");

    std::string check;
    if ((rc = QueryText(s.db, "PRAGMA quick_check", check)) != SQLITE_OK) return Fail(s, rc, "cannot check");
    if (check != "ok") return FailUnreadable(s, "damaged: " + check);
    if ((rc = LoadRows(s.db, path, rows)) != SQLITE_OK) {
        rows.clear();
        return Fail(s, rc, "cannot read the values");
    }
    rc = sqlite3_prepare_v3(s.db,
                            "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(s.db, "PRAGMA data_version", -1, SQLITE_PREPARE_PERSISTENT, &s.dataVersion,
                                nullptr);
    if (rc == SQLITE_OK) rc = QueryInt(s.db, "PRAGMA data_version", s.knownDataVersion);
    if (rc != SQLITE_OK) {
        rows.clear();
        return Fail(s, rc, "cannot prepare the write");
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        s.device = st.st_dev;
        s.inode = st.st_ino;
    }
    return {};
}

// Reads the rows of the database at `path` without writing anything beside it: a copy of the
// database and its log is read in a temporary folder, so SQLite may build its index of the log there.
// For a store that no other game can be writing (a read-only folder, or one moved aside).
bool ReadCopy(const std::string& path, Values& rows, std::string& why) {
    std::error_code ec;
    std::string scratch = (fs::temp_directory_path(ec) / "parkyard-progress-read-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        why = "no temporary folder: " + std::string(std::strerror(errno));
        return false;
    }
    std::string copy = scratch + "/" + ProgressStore::kFileName;
    bool ok = true;
    for (const char* suffix : {"", "-wal"}) {
        if (*suffix && !fs::exists(path + suffix, ec)) continue;
        fs::copy_file(path + suffix, copy + suffix, ec);
        if (ec) {
            why = "cannot copy " + Quoted(path + suffix) + ": " + ec.message();
            ok = false;
        }
    }
    if (ok) {
        why = HeaderProblem(copy);
        ok = why.empty();
    }
    if (ok) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK) {
            Configure(db);
            int64_t appId = 0, version = 0;
            std::string check;
            if ((rc = QueryInt(db, "PRAGMA application_id", appId)) == SQLITE_OK &&
                (rc = QueryInt(db, "PRAGMA user_version", version)) == SQLITE_OK &&
                (rc = QueryText(db, "PRAGMA quick_check", check)) == SQLITE_OK) {
                if (appId != kApplicationId || version != kSchemaVersion)
                    why = "not a progress store of this game";
                else if (check != "ok")
                    why = "damaged: " + check;
                else
                    rc = LoadRows(db, path, rows);
            }
        }
        if (rc != SQLITE_OK) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        ok = why.empty();
        sqlite3_close_v2(db);
    }
    fs::remove_all(scratch, ec);
    if (!ok) rows.clear();
    return ok;
}

// Reads the rows of a store that another game holds, through SQLite's own locks so that its writes
// in progress are never seen half done.
bool ReadLive(const std::string& path, Values& rows, std::string& why) {
    if (!fs::exists(path)) return true; // the other game has not created it yet
    why = HeaderProblem(path);
    if (!why.empty()) return false;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    int64_t appId = 0;
    if (rc == SQLITE_OK) {
        Configure(db);
        rc = QueryInt(db, "PRAGMA application_id", appId);
    }
    if (rc == SQLITE_OK && appId == kApplicationId)
        rc = LoadRows(db, path, rows);
    else if (rc == SQLITE_OK && appId != 0)
        why = "not a progress store of this game";
    if (rc != SQLITE_OK) why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (!why.empty()) rows.clear();
    return why.empty();
}

std::string FreeName(const std::string& folder) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    for (int n = 0;; ++n) {
        std::string name =
            folder + "/progress-unreadable-" + stamp + (n ? "-" + std::to_string(n) : "") + ".db";
        if (!fs::exists(name, ec) && !fs::exists(name + "-wal", ec)) return name;
    }
}

// Renames the database and its log together, so that the log can never replay into a new file.
bool MoveAside(const std::string& path, const std::string& aside) {
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("ProgressStore: cannot move " + Quoted(path) + " aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            Log::Error("ProgressStore: cannot move " + Quoted(path + suffix) + " aside: " + ec.message());
            return false;
        }
    }
    return true;
}

// A passive checkpoint leaves the log file its size, so the writes after it overwrite frames in place
// instead of growing the file, which costs every fsync a metadata flush; opening and closing
// truncate it to leave a tidy folder.
void Fold(int mode) {
    State& s = S();
    s.writesSinceCheckpoint = 0;
    if (!s.db) return;
    int logFrames = 0, folded = 0;
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, mode, &logFrames, &folded);
    if (rc != SQLITE_OK)
        Log::Warning("ProgressStore: checkpoint postponed: " + std::string(sqlite3_errmsg(s.db)));
    else if (folded > 0 || (mode == SQLITE_CHECKPOINT_TRUNCATE && logFrames == 0))
        TellWritten(s); // the files changed: frames moved into the database, or the log emptied
}

// Bit for bit, so that -0 replaces 0 and the other way round.
bool SameValue(const Entry& a, const Entry& b) {
    if (a.isFloat != b.isFloat) return false;
    return a.isFloat ? std::bit_cast<uint32_t>(a.floatValue) == std::bit_cast<uint32_t>(b.floatValue)
                     : a.intValue == b.intValue;
}

void MarkWaiting(State& s, const std::string& key, Entry& e) {
    if (e.durable) s.waiting.push_back(key);
    e.durable = false;
}

// Opens the store at s.path for writing, moving an unreadable database aside once, and merges its
// rows into the in-memory copy: a value in memory that the database lacks or holds otherwise waits
// to be written.
Opened OpenForWriting(State& s) {
    Values rows;
    Opened o = TryOpen(s, s.path, rows);
    if (o.result == OpenResult::Unreadable) {
        std::string aside = FreeName(s.folder);
        if (!MoveAside(s.path, aside))
            return {OpenResult::Unavailable, o.reason + "; it cannot be moved aside"};
        Log::Warning("ProgressStore: " + Quoted(s.path) + " could not be read (" + o.reason +
                     "); moved it aside to " + Quoted(aside) + " and starting on defaults");
        o = TryOpen(s, s.path, rows);
    }
    if (o.result != OpenResult::Ok) return o;
    for (auto& [key, e] : s.values) {
        auto it = rows.find(key);
        if (e.durable && (it == rows.end() || !SameValue(it->second, e))) MarkWaiting(s, key, e);
    }
    for (auto& [key, e] : rows)
        s.values.emplace(key, e);
    return o;
}

// Whether the database file at its path is still the one opened: a store deleted or replaced while
// the game runs would otherwise take every later write into a file that no longer has a name.
bool StillInPlace(const State& s) {
    struct stat st {};
    return ::stat(s.path.c_str(), &st) == 0 && st.st_dev == s.device && st.st_ino == s.inode;
}

bool Recreate(State& s) {
    Log::Warning("ProgressStore: " + Quoted(s.path) +
                 " was deleted or replaced while the game ran; recreating it with every value");
    CloseDatabase(s);
    ReleaseLock(s);
    std::error_code ec;
    fs::create_directories(s.folder, ec);
    Hold hold = TakeLock(s, s.folder);
    if (hold != Hold::Writer) {
        s.readOnly = true;
        CannotSave(s, hold == Hold::OtherGame ? "another game is using its data folder"
                                              : "its data folder cannot be locked");
        return false;
    }
    for (auto& [key, e] : s.values)
        MarkWaiting(s, key, e);
    Opened o = OpenForWriting(s);
    if (o.result != OpenResult::Ok) {
        Log::Error("ProgressStore: cannot recreate " + Quoted(s.path) + ": " + o.reason);
        CannotSave(s, "the save file cannot be recreated");
        return false;
    }
    return true;
}

// Notices a commit by another connection (a program changing the store behind the game's back) and
// reads the database again; values still waiting to be written keep their newer in-memory value.
bool ChangedOutside(State& s) {
    if (!s.dataVersion) return false;
    int64_t version = s.knownDataVersion;
    if (sqlite3_step(s.dataVersion) == SQLITE_ROW) version = sqlite3_column_int64(s.dataVersion, 0);
    sqlite3_reset(s.dataVersion);
    if (version == s.knownDataVersion) return false;
    s.knownDataVersion = version;
    Values rows;
    if (LoadRows(s.db, s.path, rows) != SQLITE_OK) return true;
    Log::Info("ProgressStore: another program changed " + Quoted(s.path) + "; read its values again");
    for (auto& [key, e] : s.values) {
        auto it = rows.find(key);
        if (!e.durable) continue;
        if (it == rows.end())
            MarkWaiting(s, key, e); // nothing is ever deleted
        else
            e = it->second;
    }
    for (auto& [key, e] : rows)
        s.values.emplace(key, e);
    return true;
}

// Writes every waiting value, one autocommitted upsert for the usual single value and one transaction
// for several. On failure they all stay waiting for the next try.
bool WriteWaiting(State& s) {
    if (s.waiting.empty()) return true;
    if (s.readOnly || s.folder.empty()) return false;
    if ((!s.db || !StillInPlace(s)) && !Recreate(s)) return false;
    bool batch = s.waiting.size() > 1;
    int rc = batch ? sqlite3_exec(s.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) : SQLITE_OK;
    for (size_t i = 0; i < s.waiting.size() && rc == SQLITE_OK; ++i) {
        const std::string& key = s.waiting[i];
        const Entry& e = s.values.find(key)->second;
        sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (e.isFloat)
            sqlite3_bind_double(s.upsert, 2, e.floatValue);
        else
            sqlite3_bind_int(s.upsert, 2, e.intValue);
        rc = sqlite3_step(s.upsert);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
        sqlite3_reset(s.upsert);
        sqlite3_clear_bindings(s.upsert);
    }
    if (batch && rc == SQLITE_OK) rc = sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = WriteFailure(s.db, rc);
        if (!sqlite3_get_autocommit(s.db)) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (s.problem.empty())
            Log::Error("ProgressStore: could not store " + std::to_string(s.waiting.size()) +
                       " value(s) in " + Quoted(s.path) + ": " + sqlite3_errmsg(s.db) +
                       "; they are kept and tried again with the next write, at checkpoints and at close");
        CannotSave(s, reason);
        return false;
    }
    for (const std::string& key : s.waiting)
        s.values.find(key)->second.durable = true;
    if (!s.problem.empty()) {
        Log::Info("ProgressStore: progress is saved again; " + std::to_string(s.waiting.size()) +
                  " waiting value(s) written");
        s.problem.clear();
    }
    s.writesSinceCheckpoint += static_cast<int>(s.waiting.size());
    s.waiting.clear();
    TellWritten(s);
    if (s.writesSinceCheckpoint >= ProgressStore::kWritesBeforeForcedCheckpoint) {
        Log::Info("ProgressStore: " + std::to_string(s.writesSinceCheckpoint) +
                  " writes without a checkpoint; checkpointing now");
        Fold(SQLITE_CHECKPOINT_PASSIVE);
    }
    return true;
}

void Store(std::string_view key, Entry value) {
    State& s = S();
    auto it = s.values.find(key);
    bool listed = false; // already among the waiting keys
    if (it != s.values.end()) {
        Entry& old = it->second;
        if (old.isFloat != value.isFloat) {
            Log::Warning("ProgressStore: key " + Quoted(key) + " holds " +
                         (old.isFloat ? "a float" : "an int") + "; writing it as " +
                         (value.isFloat ? "a float" : "an int") + " changes nothing");
            return;
        }
        // Skipping a write of the value already held is safe only while no one else changed the file.
        if (SameValue(old, value) && old.durable) {
            if (!ChangedOutside(s)) return;
            it = s.values.find(key);
        }
        listed = !it->second.durable;
    } else {
        it = s.values.emplace(std::string(key), value).first;
    }
    it->second = value;
    it->second.durable = false;
    if (!listed) s.waiting.push_back(it->first);
    if (s.folder.empty()) {
        if (!s.warnedMemoryOnly)
            Log::Warning("ProgressStore: no store is open; values are kept in memory only until Close");
        s.warnedMemoryOnly = true;
        return;
    }
    WriteWaiting(s);
}

const Entry* Find(std::string_view key, bool wantFloat) {
    State& s = S();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    if (it->second.isFloat != wantFloat) {
        Log::Warning("ProgressStore: key " + Quoted(key) + " holds " +
                     (it->second.isFloat ? "a float" : "an int") + " but was read as " +
                     (wantFloat ? "a float" : "an int") + "; answering the default");
        return nullptr;
    }
    return &it->second;
}

// A file-size limit would end the game with SIGXFSZ in the middle of a write; ignored, the write
// fails with EFBIG and its value waits like that of any failed write.
void IgnoreFileSizeSignal() {
    static bool done = false;
    if (!done) std::signal(SIGXFSZ, SIG_IGN);
    done = true;
}

// The store of another game, or one in a folder that takes no writes: its values are played with and
// nothing beside it is touched, not even an unreadable file, which only its writer may move aside.
bool OpenReadOnly(State& s, const std::string& reason, bool otherGame) {
    s.readOnly = true;
    Values rows;
    std::string why;
    bool read = otherGame ? ReadLive(s.path, rows, why) : !fs::exists(s.path) || ReadCopy(s.path, rows, why);
    if (!read)
        Log::Warning("ProgressStore: cannot read " + Quoted(s.path) + " (" + why + "); starting on defaults");
    s.values = std::move(rows);
    Log::Warning("ProgressStore: " + Quoted(s.path) + " is read only: " + reason +
                 "; progress of this run will not be saved");
    CannotSave(s, reason);
    return true;
}

// A damaged log is moved aside with its database, untouched, and the new store starts on what SQLite
// could still read from the pair.
Opened RecoverDamagedLog(State& s, const WriteAheadLogReading& log) {
    std::string aside = FreeName(s.folder);
    if (!MoveAside(s.path, aside)) return {OpenResult::Unavailable, "its damaged log cannot be moved aside"};
    Values kept;
    std::string why;
    if (!ReadCopy(aside, kept, why))
        Log::Warning("ProgressStore: nothing could be read from " + Quoted(aside) + " (" + why + ")");
    Log::Warning("ProgressStore: the write-ahead log of " + Quoted(s.path) + " is damaged (" + log.what +
                 "); moved it aside with its database to " + Quoted(aside) + "; kept the " +
                 std::to_string(kept.size()) + " value(s) that could be read, " +
                 std::to_string(log.unreadableCommits) + " later save(s) could not be read");
    for (auto& [key, e] : kept) {
        e.durable = true;
        MarkWaiting(s, key, s.values.emplace(key, e).first->second);
    }
    return OpenForWriting(s);
}
} // namespace

bool ProgressStore::Open(const std::string& folder) {
    Close();
    IgnoreFileSizeSignal();
    State& s = S();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        struct stat st {};
        std::string kind = ::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)
                               ? "not a folder: it is " + KindOf(st.st_mode)
                           : ec ? ec.message()
                                : std::string("not a folder");
        if (kind == "not a folder: it is a special file") kind = "not a folder: it is a file";
        Log::Error("ProgressStore: cannot use the folder " + Quoted(folder) + " (" + kind +
                   "); progress is kept in memory only");
        CannotSave(s, "its data folder cannot be used");
        return false;
    }
    if (std::string special = SpecialFile(folder); !special.empty()) {
        Log::Error("ProgressStore: " + special + "; progress is kept in memory only");
        CannotSave(s, "its save file is not a regular file");
        return false;
    }
    s.folder = folder;
    s.path = folder + "/" + kFileName;
    Hold hold = TakeLock(s, folder);
    if (hold == Hold::OtherGame) return OpenReadOnly(s, "another game is using its data folder", true);
    if (std::string reason = NotWritable(folder, s.path); !reason.empty())
        return OpenReadOnly(s, reason, false);
    if (hold == Hold::NoLock) return OpenReadOnly(s, "its data folder cannot be locked", false);

    Opened o;
    WriteAheadLogReading log = InspectWriteAheadLog(s.path + "-wal");
    if (log.damaged)
        o = RecoverDamagedLog(s, log);
    else
        o = OpenForWriting(s);
    if (o.result != OpenResult::Ok) {
        Log::Error("ProgressStore: " + Quoted(s.path) + ": " + o.reason +
                   "; progress is kept in memory only");
        ReleaseLock(s);
        s.folder.clear();
        s.path.clear();
        CannotSave(s, "its save file cannot be opened");
        return false;
    }
    WriteWaiting(s);
    Fold(SQLITE_CHECKPOINT_TRUNCATE); // a log left by a crash is folded in while nothing plays
    return true;
}

bool ProgressStore::OpenTemporary() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "parkyard-progress-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        Log::Error("ProgressStore: cannot create a temporary folder: " + std::string(std::strerror(errno)));
        return false;
    }
    // Open checkpoints before it returns, while the store does not know yet that it is temporary
    std::function<void(const std::string&)> written = std::exchange(WrittenHandler(), nullptr);
    bool ok = Open(pattern);
    WrittenHandler() = std::move(written);
    S().temporaryFolder = pattern;
    return ok;
}

void ProgressStore::Close() {
    State& s = S();
    if (!s.readOnly) WriteWaiting(s);
    if (!s.waiting.empty() && !s.folder.empty()) {
        std::string keys;
        for (size_t i = 0; i < s.waiting.size() && i < 10; ++i)
            keys += (i ? ", " : "") + Quoted(s.waiting[i]);
        if (s.waiting.size() > 10) keys += " and " + std::to_string(s.waiting.size() - 10) + " more";
        Log::Error("ProgressStore: " + std::to_string(s.waiting.size()) +
                   " value(s) could not be saved: " + keys + " (" + s.problem + ")");
    }
    if (s.db) {
        Fold(SQLITE_CHECKPOINT_TRUNCATE);
        CloseDatabase(s);
    }
    ReleaseLock(s);
    if (!s.temporaryFolder.empty()) {
        std::error_code ec;
        fs::remove_all(s.temporaryFolder, ec);
    }
    s = State{};
}

bool ProgressStore::IsOpen() {
    return S().db != nullptr || S().readOnly;
}

const std::string& ProgressStore::folder() {
    return S().folder;
}

std::string ProgressStore::DefaultFolder() {
    // the page keeps this folder in the browser's own storage
    if (BrowserPage::kInBrowser) return "/progress";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/parkyard";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/parkyard";
    return (fs::current_path() / ".parkyard").string();
}

int32_t ProgressStore::GetInt(std::string_view key, int32_t defaultValue) {
    const Entry* e = Find(key, false);
    return e ? e->intValue : defaultValue;
}

void ProgressStore::SetInt(std::string_view key, int32_t value) {
    Entry e;
    e.intValue = value;
    Store(key, e);
}

float ProgressStore::GetFloat(std::string_view key, float defaultValue) {
    const Entry* e = Find(key, true);
    return e ? e->floatValue : defaultValue;
}

void ProgressStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Warning("ProgressStore: refused to store NaN under " + Quoted(key));
        return;
    }
    Entry e;
    e.isFloat = true;
    e.floatValue = value;
    Store(key, e);
}

bool ProgressStore::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

ProgressStore::StoredType ProgressStore::KeyType(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return StoredType::None;
    return it->second.isFloat ? StoredType::Float : StoredType::Int;
}

void ProgressStore::Checkpoint() {
    State& s = S();
    if (s.readOnly) return;
    if (s.db && !StillInPlace(s)) Recreate(s);
    WriteWaiting(s);
    if (s.db) ChangedOutside(s);
    Fold(SQLITE_CHECKPOINT_PASSIVE);
}

bool ProgressStore::CanSave() {
    const State& s = S();
    return s.db && !s.readOnly && s.waiting.empty() && s.problem.empty() && s.outside.empty();
}

const std::string& ProgressStore::SaveProblem() {
    return S().problem.empty() ? S().outside : S().problem;
}

void ProgressStore::SetWrittenHandler(std::function<void(const std::string& folder)> handler) {
    WrittenHandler() = std::move(handler);
}

void ProgressStore::SetOutsideSaveProblem(const std::string& reason) {
    State& s = S();
    if (reason.empty()) {
        if (s.outside.empty()) return;
        Log::Info("ProgressStore: the progress files are kept again");
        s.outside.clear();
        return;
    }
    std::string problem = "Progress cannot be saved: " + reason;
    if (problem == s.outside) return;
    Log::Error("ProgressStore: the progress files in " + Quoted(s.folder) + " are not kept: " + reason);
    s.outside = problem;
    Tell(s, s.outside);
}

void ProgressStore::SetSaveProblemHandler(std::function<void(const std::string&)> handler) {
    State& s = S();
    ProblemHandler() = std::move(handler);
    if (ProblemHandler() && !ProgressStore::SaveProblem().empty() && !s.told) {
        s.told = true;
        ProblemHandler()(ProgressStore::SaveProblem());
    }
}
