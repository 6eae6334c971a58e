// The SQLite backend of the settings store.
//
// Schema: one table `settings(key TEXT PRIMARY KEY, kind INTEGER, value)`; kind is
// the SettingsStore::Value::Kind. Every write is its own committed statement with
// synchronous=FULL in WAL mode, so it is on disk before the setter returns; a group
// of writes is one BEGIN IMMEDIATE ... COMMIT, rolled back whole if any part fails.
// Keys and values only ever travel as bound parameters.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "value)";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Result codes are SQLite's; a refused call leaves the database's message in `reason`.
int exec(sqlite3* db, const char* sql, std::string* reason) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) *reason = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    return rc;
}

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement, std::string* reason) {
    int rc = sqlite3_prepare_v2(db, sql, -1, statement, nullptr);
    if (rc != SQLITE_OK) *reason = sqlite3_errmsg(db);
    return rc;
}

// Our statements are valid SQL, so when one on the settings table is refused as an error, the
// table is not ours: the file is no settings database, as much as one SQLite cannot read.
int onOurTable(int rc) { return rc == SQLITE_ERROR ? SQLITE_NOTADB : rc; }

// Only a file whose content is bad is set aside. A full disk, an I/O error, a lock held by
// another program or a folder we may not write leave the player's file as it is.
bool isDamaged(int rc) { return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB; }

// Renames the database and its journal files to "<path>.corrupt-<seconds>[-n]" (in `target`).
// False when the database itself cannot be renamed; it is then left where it is.
bool moveAside(const std::string& path, std::string* target) {
    const std::string stem =
        path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    *target = stem;
    for (int n = 1; fileExists(*target); ++n) *target = stem + "-" + std::to_string(n);
    if (std::rename(path.c_str(), target->c_str()) != 0) return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path + suffix;
        if (fileExists(side)) std::rename(side.c_str(), (*target + suffix).c_str());
    }
    return true;
}

}  // namespace

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::open(const std::string& path) {
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore());
    store->path_ = path;
    std::string reason;
    int rc = store->openAndLoad(&reason);
    if (rc == SQLITE_OK) return store;
    if (!fileExists(path)) {
        logAt(LogLevel::Error, "settings: cannot create %s: %s", path.c_str(), reason.c_str());
        return nullptr;
    }
    if (!isDamaged(rc)) {
        logAt(LogLevel::Error,
              "settings: cannot open %s (%s); the file is left as it is and nothing is saved "
              "to it this session",
              path.c_str(), reason.c_str());
        return nullptr;
    }
    std::string target;
    if (!moveAside(path, &target)) {
        const char* why = std::strerror(errno);
        logAt(LogLevel::Error,
              "settings: %s is unreadable (%s) and cannot be moved aside (%s); the file is left "
              "as it is and nothing is saved to it this session",
              path.c_str(), reason.c_str(), why);
        return nullptr;
    }
    store->movedAside_ = target;
    logAt(LogLevel::Error, "settings: %s is unreadable (%s); moved to %s, starting from defaults",
          path.c_str(), reason.c_str(), target.c_str());
    if (store->openAndLoad(&reason) == SQLITE_OK) return store;
    logAt(LogLevel::Error, "settings: cannot create %s: %s", path.c_str(), reason.c_str());
    return nullptr;
}

SqliteSettingsStore::~SqliteSettingsStore() { closeDatabase(); }

int SqliteSettingsStore::openAndLoad(std::string* reason) {
    int rc = openDatabase(reason);
    if (rc == SQLITE_OK) rc = loadAll(reason);
    if (rc == SQLITE_OK) return rc;
    closeDatabase();
    cache().clear();
    return rc;
}

int SqliteSettingsStore::openDatabase(std::string* reason) {
    const bool creating = !fileExists(path_);
    int rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        *reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return rc;
    }
    sqlite3_busy_timeout(db_, 2000);
    // A database made now holds no values yet: it is set up without waiting for the disk (on
    // a first start those waits cost more than the rest of the start-up), and put on disk
    // whole before the first value is written to it. Every write after that waits as before.
    if (creating) {
        newFileUnsynced_ = true;
        if ((rc = exec(db_, "PRAGMA synchronous=OFF", reason)) != SQLITE_OK) return rc;
    }
    if ((rc = exec(db_, "PRAGMA journal_mode=WAL", reason)) != SQLITE_OK ||
        (rc = onOurTable(exec(db_, kSchema, reason))) != SQLITE_OK ||
        (rc = exec(db_, "PRAGMA synchronous=FULL", reason)) != SQLITE_OK) {
        return rc;
    }
    // quick_check reads every page, so a damaged file is caught here and not at a later write.
    sqlite3_stmt* check = nullptr;
    if ((rc = prepare(db_, "PRAGMA quick_check", &check, reason)) != SQLITE_OK) return rc;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* verdict = sqlite3_column_text(check, 0);
        if (verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0) {
            rc = SQLITE_OK;
        } else {
            *reason = "integrity check failed";
            rc = SQLITE_CORRUPT;
        }
    } else {
        *reason = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK) return rc;
    if ((rc = onOurTable(prepare(db_, kUpsert, &upsert_, reason))) != SQLITE_OK ||
        (rc = prepare(db_, "BEGIN IMMEDIATE", &begin_, reason)) != SQLITE_OK ||
        (rc = prepare(db_, "COMMIT", &commit_, reason)) != SQLITE_OK ||
        (rc = prepare(db_, "ROLLBACK", &rollback_, reason)) != SQLITE_OK) {
        return rc;
    }
    return SQLITE_OK;
}

int SqliteSettingsStore::loadAll(std::string* reason) {
    sqlite3_stmt* select = nullptr;
    int rc = onOurTable(prepare(db_, "SELECT key, kind, value FROM settings", &select, reason));
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        int kind = sqlite3_column_int(select, 1);
        if (!key || kind < 0 || kind > 2) continue;  // a row we did not write: ignore it
        Value value;
        value.kind = static_cast<Value::Kind>(kind);
        if (value.kind == Value::Kind::String) {
            const unsigned char* text = sqlite3_column_text(select, 2);
            value.text.assign(text ? reinterpret_cast<const char*>(text) : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
        } else {
            value.number = sqlite3_column_int64(select, 2);
        }
        cache()[reinterpret_cast<const char*>(key)] = std::move(value);
    }
    if (rc != SQLITE_DONE) *reason = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool SqliteSettingsStore::run(sqlite3_stmt* statement, std::string* reason) {
    sqlite3_reset(statement);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done && reason) *reason = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return done;
}

bool SqliteSettingsStore::upsert(const std::string& key, const Value& value, std::string* reason) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.kind));
    if (value.kind == Value::Kind::String) {
        sqlite3_bind_text(upsert_, 3, value.text.data(), static_cast<int>(value.text.size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(upsert_, 3, value.number);
    }
    bool done = sqlite3_step(upsert_) == SQLITE_DONE;
    if (!done) *reason = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return done;
}

// What SQLite's own syncs would have done when the database was made.
void SqliteSettingsStore::syncNewFile() {
    if (!newFileUnsynced_) return;
    newFileUnsynced_ = false;
    const std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
    for (const std::string& name : {path_, folder.empty() ? std::string(".") : folder}) {
        int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            logAt(LogLevel::Warning, "settings: cannot put %s on disk: %s", name.c_str(),
                  std::strerror(errno));
        }
        if (fd >= 0) ::close(fd);
    }
}

void SqliteSettingsStore::persist(const std::string& key, const Value& value) {
    if (!upsert_) return;
    syncNewFile();
    std::string reason;
    if (!upsert(key, value, &reason)) {
        // The value stays in memory for this run; the player keeps playing.
        logAt(LogLevel::Error, "settings: cannot save %s to %s: %s", key.c_str(), path_.c_str(),
              reason.c_str());
    }
}

bool SqliteSettingsStore::persistAll(const Writes& writes) {
    std::string reason = "the file is not open";
    const std::string* failedKey = nullptr;
    if (upsert_) syncNewFile();
    if (upsert_ && run(begin_, &reason)) {
        for (const auto& [key, value] : writes) {
            if (!upsert(key, value, &reason)) {
                failedKey = &key;
                break;
            }
        }
        if (!failedKey && run(commit_, &reason)) return true;
        // Whatever the transaction wrote is undone; a failed COMMIT may already have.
        if (!sqlite3_get_autocommit(db_)) run(rollback_, nullptr);
    }
    logAt(LogLevel::Error, "settings: cannot save %zu values together to %s%s%s: %s; none kept",
          writes.size(), path_.c_str(), failedKey ? " at " : "",
          failedKey ? failedKey->c_str() : "", reason.c_str());
    return false;
}

void SqliteSettingsStore::closeDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
        if (*statement) sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

std::string defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/temko-candy";
    const char* home = std::getenv("HOME");
    return std::string(home && home[0] ? home : ".") + "/.local/share/temko-candy";
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string settingsPathIn(const std::string& dataDirectory) {
    return dataDirectory + "/settings.db";
}

std::string lockPathIn(const std::string& dataDirectory) { return dataDirectory + "/candy.lock"; }

std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder,
                                                        std::string* reason, bool* heldElsewhere) {
    if (heldElsewhere) *heldElsewhere = false;
    std::string path = lockPathIn(folder);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (reason) *reason = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            // The holder wrote its process id into the file when it took the lock.
            char text[32] = {};
            ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
            long holder = got > 0 ? std::strtol(text, nullptr, 10) : 0;
            if (heldElsewhere) *heldElsewhere = true;
            if (reason) {
                *reason = holder > 0 ? "in use by process " + std::to_string(holder)
                                     : std::string("in use by another process");
            }
        } else if (reason) {
            *reason = "cannot lock " + path + ": " + std::strerror(error);
        }
        ::close(fd);
        return nullptr;
    }
    std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        logAt(LogLevel::Warning, "settings: cannot note the process id in %s", path.c_str());
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(std::move(path), fd));
}

DataFolderLock::~DataFolderLock() { ::close(fd_); }

}  // namespace engine
