// The progress store on SQLite: WAL journal with synchronous=FULL, so each autocommitted upsert is
// durable when it returns; automatic checkpoints off, so the game chooses when to pay for one.
#include "platform/storage/ProgressStore.h"

#include "platform/engine/Log.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>
#include <unordered_map>

#include <sqlite3.h>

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

struct State {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string folder;
    std::string temporaryFolder; // removed on Close
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values;
    int writesSinceCheckpoint = 0;
    bool warnedMemoryOnly = false;
};

State& S() {
    static State state;
    return state;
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
    if (s.db) sqlite3_close_v2(s.db);
    s.upsert = nullptr;
    s.db = nullptr;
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

// Copies the rows into memory; a row that is not an int or a float is skipped with a log line.
int LoadRows(State& s, const std::string& path) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(s.db, "SELECT key, value FROM progress", -1, &stmt, nullptr);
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
        s.values[std::move(key)] = e;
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

Opened TryOpen(State& s, const std::string& path) {
    if (std::string problem = HeaderProblem(path); !problem.empty()) return {OpenResult::Unreadable, problem};
    int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail(s, rc, "cannot open");
    // Closing never folds or removes the log by itself; Checkpoint does that when the store is sound.
    sqlite3_db_config(s.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, 2000);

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
        std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
            ";COMMIT;";
        rc = sqlite3_exec(s.db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Fail(s, rc, "cannot create the table");
    } else if (appId != kApplicationId || version != kSchemaVersion) {
        return FailUnreadable(s, "not a progress store of this game (application id " +
                                     std::to_string(appId) + ", version " + std::to_string(version) + ")");
    }

    std::string check;
    if ((rc = QueryText(s.db, "PRAGMA quick_check", check)) != SQLITE_OK) return Fail(s, rc, "cannot check");
    if (check != "ok") return FailUnreadable(s, "damaged: " + check);
    if ((rc = LoadRows(s, path)) != SQLITE_OK) {
        s.values.clear();
        return Fail(s, rc, "cannot read the values");
    }
    rc = sqlite3_prepare_v3(s.db,
                            "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
    if (rc != SQLITE_OK) {
        s.values.clear();
        return Fail(s, rc, "cannot prepare the write");
    }
    return {};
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
    int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, mode, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Log::Warning("ProgressStore: checkpoint postponed: " + std::string(sqlite3_errmsg(s.db)));
}

void Store(std::string_view key, Entry value) {
    State& s = S();
    auto it = s.values.find(key);
    if (it != s.values.end()) {
        Entry& old = it->second;
        if (old.isFloat != value.isFloat) {
            Log::Warning("ProgressStore: key " + Quoted(key) + " holds " +
                         (old.isFloat ? "a float" : "an int") + "; writing it as " +
                         (value.isFloat ? "a float" : "an int") + " changes nothing");
            return;
        }
        bool same = value.isFloat ? std::memcmp(&old.floatValue, &value.floatValue, sizeof(float)) == 0
                                  : old.intValue == value.intValue;
        if (same && old.durable) return;
    } else {
        it = s.values.emplace(std::string(key), value).first;
    }
    Entry& e = it->second;
    e = value;
    e.durable = false;
    if (!s.db) {
        if (!s.warnedMemoryOnly)
            Log::Warning("ProgressStore: no store is open; values are kept in memory only until Close");
        s.warnedMemoryOnly = true;
        return;
    }
    sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value.isFloat)
        sqlite3_bind_double(s.upsert, 2, value.floatValue);
    else
        sqlite3_bind_int(s.upsert, 2, value.intValue);
    int rc = sqlite3_step(s.upsert);
    sqlite3_reset(s.upsert);
    sqlite3_clear_bindings(s.upsert);
    if (rc != SQLITE_DONE) {
        Log::Error("ProgressStore: could not store " + Quoted(key) + ": " + sqlite3_errmsg(s.db) +
                   "; the value lasts until the game closes");
        return;
    }
    e.durable = true;
    if (++s.writesSinceCheckpoint >= ProgressStore::kWritesBeforeForcedCheckpoint) {
        Log::Info("ProgressStore: " + std::to_string(s.writesSinceCheckpoint) +
                  " writes without a checkpoint; checkpointing now");
        Fold(SQLITE_CHECKPOINT_PASSIVE);
    }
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
} // namespace

bool ProgressStore::Open(const std::string& folder) {
    Close();
    State& s = S();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("ProgressStore: cannot use the folder " + Quoted(folder) + " (" +
                   (ec ? ec.message() : std::string("not a folder")) + "); progress is kept in memory only");
        return false;
    }
    std::string path = folder + "/" + kFileName;
    Opened o = TryOpen(s, path);
    if (o.result == OpenResult::Unreadable) {
        std::string aside = FreeName(folder);
        if (!MoveAside(path, aside)) {
            Log::Error("ProgressStore: " + Quoted(path) + " cannot be read (" + o.reason +
                       "); progress is kept in memory only");
            return false;
        }
        Log::Warning("ProgressStore: " + Quoted(path) + " could not be read (" + o.reason +
                     "); moved it aside to " + Quoted(aside) + " and starting on defaults");
        o = TryOpen(s, path);
    }
    if (o.result != OpenResult::Ok) {
        Log::Error("ProgressStore: " + Quoted(path) + ": " + o.reason + "; progress is kept in memory only");
        return false;
    }
    s.folder = folder;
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
    bool ok = Open(pattern);
    S().temporaryFolder = pattern;
    return ok;
}

void ProgressStore::Close() {
    State& s = S();
    if (s.db) {
        Fold(SQLITE_CHECKPOINT_TRUNCATE);
        CloseDatabase(s);
    }
    if (!s.temporaryFolder.empty()) {
        std::error_code ec;
        fs::remove_all(s.temporaryFolder, ec);
    }
    s = State{};
}

bool ProgressStore::IsOpen() {
    return S().db != nullptr;
}

const std::string& ProgressStore::folder() {
    return S().folder;
}

std::string ProgressStore::DefaultFolder() {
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
    Fold(SQLITE_CHECKPOINT_PASSIVE);
}
