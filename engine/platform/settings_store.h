// The key-value settings store: integers, booleans and strings, each read with a
// default. The game keeps all of its saved state here.
//
// Two backends: `MemorySettingsStore` (tests, and the fallback when no file can be
// opened) and `SqliteSettingsStore` (one SQLite file; every write is on disk when
// the call returns). Both serve reads from memory, so a read costs well under a
// microsecond and may be done every frame.
//
// Writes that belong together (a level's score and its stars) go through
// `transaction`: all of them are stored, or none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // Called after every write with the key and the value as JSON (5, true, "text");
    // for the writes of a transaction, in their order once the transaction is stored.
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueJson)>;

    virtual ~SettingsStore() = default;

    // The integer under `key`, or `defaultValue` when absent or not a number; a stored
    // number beyond int reads as the nearest int.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // Stores an integer under `key` (replacing any value of any type).
    void setIntegerForKey(const std::string& key, int value);
    // The boolean under `key`, or `defaultValue` when absent or not a boolean.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    // The string under `key`, or `defaultValue` when absent or not a string.
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    void setStringForKey(const std::string& key, const std::string& value);
    // True when any value is stored under `key`.
    bool hasKey(const std::string& key) const;

    // Runs `writes` (setters on this store) as one group: afterwards either every
    // write of the group is stored or none is, even if the process is killed part-way.
    // Reads made inside the group see the group's own writes. True when the group was
    // stored; false (after a log line from the backend) when it could not be, and then
    // every value, in memory and on disk, is as it was before the group began.
    // A transaction opened inside another joins it: its writes are stored (or not)
    // with the outer group's, and it returns true at once.
    bool transaction(const std::function<void()>& writes);
    // True while a transaction's writes are being gathered.
    bool inTransaction() const { return depth_ > 0; }
    // Goes up with every stored change: each write, and a transaction's writes once they
    // are kept (a refused group leaves it as it was). Whatever shows stored values can
    // skip its work while it stands still.
    uint64_t revision() const { return revision_; }

    // Replaces the write observer (null: none). The observer runs after the value is stored.
    void setWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

    // A stored value: integers and booleans keep their own kind, so a read of the
    // wrong kind falls back to its default rather than guessing.
    struct Value {
        enum class Kind : int { Integer = 0, Boolean = 1, String = 2 };
        Kind kind = Kind::Integer;
        int64_t number = 0;  // integer, or 0/1 for a boolean
        std::string text;    // string values only
    };

  protected:
    SettingsStore() = default;
    using Writes = std::vector<std::pair<std::string, Value>>;
    // The backend keeps the value durably (if it can); the cache is already updated.
    virtual void persist(const std::string& key, const Value& value) = 0;
    // The backend keeps all of `writes` (in order; a key may repeat) or none of them;
    // false, after a log line, when it kept none. Called before the cache changes.
    virtual bool persistAll(const Writes& writes) = 0;
    std::unordered_map<std::string, Value>& cache() { return cache_; }

  private:
    void write(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    std::unordered_map<std::string, Value> cache_;
    WriteObserver observer_;
    uint64_t revision_ = 0;
    int depth_ = 0;                                   // open transactions
    Writes staged_;                                   // the open group's writes, in order
    std::unordered_map<std::string, Value> pending_;  // the latest staged value per key
};

// Keeps values in memory only; what tests and the desktop's in-memory mode use.
class MemorySettingsStore : public SettingsStore {
  public:
    MemorySettingsStore() = default;

  protected:
    void persist(const std::string&, const Value&) override {}
    bool persistAll(const Writes&) override { return true; }
};

// One SQLite file. Writes are committed (journal synced) before the setter returns,
// so a value survives the process being killed right after; a transaction is one
// SQL transaction, committed the same way when it ends. A file SQLite finds damaged,
// or that is no settings database, is renamed to "<path>.corrupt-<seconds>" and the
// store starts empty. A file that cannot be reached right now (a full disk, an I/O
// error, a lock held by another program, a folder we may not write) is never touched.
class SqliteSettingsStore : public SettingsStore {
  public:
    // Opens or creates the store at `path` (the folder must exist or be creatable).
    // Null, after a log line, when no file can be created there, when the file there
    // cannot be opened for another reason than damage, or when a damaged one cannot be
    // moved aside; the file is then left as it was.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path);
    ~SqliteSettingsStore() override;

    const std::string& path() const { return path_; }
    // Where the last corrupt file was moved to at open; empty when none was.
    const std::string& movedAsideTo() const { return movedAside_; }

  protected:
    void persist(const std::string& key, const Value& value) override;
    bool persistAll(const Writes& writes) override;

  private:
    SqliteSettingsStore() = default;
    // These return SQLite's result code, SQLITE_OK when the store is ready, with the
    // database's message in `reason` otherwise. A refused open leaves nothing open.
    int openAndLoad(std::string* reason);
    int openDatabase(std::string* reason);
    int loadAll(std::string* reason);
    void closeDatabase();
    // Binds and runs the upsert of one value; false with the database's reason.
    bool upsert(const std::string& key, const Value& value, std::string* reason);
    bool run(::sqlite3_stmt* statement, std::string* reason);
    // Puts a database made by this store without waiting for the disk on disk, file and
    // folder entry, once, before the first value goes into it.
    void syncNewFile();

    std::string path_;
    std::string movedAside_;
    bool newFileUnsynced_ = false;  // made by this store, nothing in it on disk for sure yet
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* begin_ = nullptr;
    ::sqlite3_stmt* commit_ = nullptr;
    ::sqlite3_stmt* rollback_ = nullptr;
};

// A lock on a data folder, so that two programs never write one folder's files at
// once. Held until destroyed; the system drops it when the process ends, however it
// ends, so a killed program never keeps the next one out.
class DataFolderLock {
  public:
    // Takes the lock file `lockPathIn(folder)` (the folder must exist). Null when it
    // cannot: `reason` is then one phrase, and `heldElsewhere` says whether another
    // process holds the lock (as opposed to the file not being usable at all).
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, std::string* reason,
                                                   bool* heldElsewhere = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::string& path() const { return path_; }

  private:
    DataFolderLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::string path_;
    int fd_;
};

// The game's data folder: $XDG_DATA_HOME/temko-candy, else ~/.local/share/temko-candy.
std::string defaultDataDirectory();
// Creates `path` and its missing parents; true when the folder exists afterwards.
bool makeDirectories(const std::string& path);
// The settings file inside a data folder ("<dir>/settings.db").
std::string settingsPathIn(const std::string& dataDirectory);
// The lock file of a data folder ("<dir>/candy.lock"); see DataFolderLock.
std::string lockPathIn(const std::string& dataDirectory);

}  // namespace engine
