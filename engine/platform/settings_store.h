// The key-value settings store: integers, booleans and strings, each read with a
// default. The game keeps all of its saved state here.
//
// Two backends: `MemorySettingsStore` (tests, and the fallback when no file can be
// opened) and `SqliteSettingsStore` (one SQLite file; every write is on disk when
// the call returns). Both serve reads from memory, so a read costs well under a
// microsecond and may be done every frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // Called after every write with the key and the value as JSON (5, true, "text").
    using WriteObserver = std::function<void(const std::string& key, const std::string& valueJson)>;

    virtual ~SettingsStore() = default;

    // The integer under `key`, or `defaultValue` when absent or not a number.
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
    // The backend keeps the value durably (if it can); the cache is already updated.
    virtual void persist(const std::string& key, const Value& value) = 0;
    std::unordered_map<std::string, Value>& cache() { return cache_; }

  private:
    void write(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    std::unordered_map<std::string, Value> cache_;
    WriteObserver observer_;
};

// Keeps values in memory only; what tests and the desktop's in-memory mode use.
class MemorySettingsStore : public SettingsStore {
  public:
    MemorySettingsStore() = default;

  protected:
    void persist(const std::string&, const Value&) override {}
};

// One SQLite file. Writes are committed (journal synced) before the setter returns,
// so a value survives the process being killed right after. A file that cannot be
// read as a settings database is renamed to "<path>.corrupt-<seconds>" and the
// store starts empty.
class SqliteSettingsStore : public SettingsStore {
  public:
    // Opens or creates the store at `path` (the folder must exist or be creatable).
    // Null, after a log line, only when not even a fresh file can be created there.
    static std::unique_ptr<SqliteSettingsStore> open(const std::string& path);
    ~SqliteSettingsStore() override;

    const std::string& path() const { return path_; }
    // Where the last corrupt file was moved to at open; empty when none was.
    const std::string& movedAsideTo() const { return movedAside_; }

  protected:
    void persist(const std::string& key, const Value& value) override;

  private:
    SqliteSettingsStore() = default;
    bool openDatabase(std::string* reason);
    bool loadAll(std::string* reason);
    void closeDatabase();

    std::string path_;
    std::string movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
};

// The game's data folder: $XDG_DATA_HOME/temko-candy, else ~/.local/share/temko-candy.
std::string defaultDataDirectory();
// Creates `path` and its missing parents; true when the folder exists afterwards.
bool makeDirectories(const std::string& path);
// The settings file inside a data folder ("<dir>/settings.db").
std::string settingsPathIn(const std::string& dataDirectory);

}  // namespace engine
