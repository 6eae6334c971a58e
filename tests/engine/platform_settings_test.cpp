/*
 * Runs the settings store through its promises: typed values with defaults, write reporting,
 * groups stored whole or not at all, survival of a kill, and recovery from damaged or unreachable
 * files. Shared exercises run against both the memory and the SQLite backend, and the file tests
 * then open the same path again to see what was really stored. Each of those tests works in its
 * own temporary folder and closes a store before judging the file, unless a second reader is the
 * point. Log lines are captured by swapping the global sink, and the folder lock and the data
 * paths are checked alongside.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace fs = std::filesystem;
using engine::MemorySettingsStore;
using engine::SettingsStore;
using engine::SqliteSettingsStore;

namespace {

// Owns a fresh folder for one test. The folder and whatever is left in it go when the object does,
// so stores should be closed by then.
class TempDir {
  public:
    TempDir() {
        // A writable array, because mkdtemp replaces the six X characters in place.
        char pattern[] = "/tmp/candy-settings-XXXXXX";
        path_ = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Builds a path without creating anything; an empty name gives the folder itself with a
    // trailing slash.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Bare names of the direct children, without descending into folders, so a side file made or
    // renamed next to the database shows up.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
        return names;
    }

  private:
    std::string path_;
};

// Captures log lines for the duration of a test.
class LogCapture {
  public:
    // The sink holds this object's address, so the capture must stay where it was built. Captures
    // that overlap must end in reverse order, since each one puts back the sink it found.
    LogCapture() {
        previous_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    // The text must lie within a single line; a match split over two log lines does not count.
    bool contains(const std::string& text) const {
        for (auto& l : lines_) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    engine::LogSink previous_;
    std::vector<std::string> lines_;
};

// Needs a store holding none of the three keys, because the first reads expect the caller's
// defaults. It leaves coins at -42, music at false and record empty, and SqliteValuesSurviveReopen
// counts on the last two after reopening.
void exerciseKinds(SettingsStore& s) {
    EXPECT_EQ(s.getIntegerForKey("coins", 7), 7);
    EXPECT_TRUE(s.getBoolForKey("music", true));
    EXPECT_EQ(s.getStringForKey("record", "none"), "none");
    s.setIntegerForKey("coins", -42);
    s.setBoolForKey("music", false);
    s.setStringForKey("record", "");
    EXPECT_EQ(s.getIntegerForKey("coins", 7), -42);
    EXPECT_FALSE(s.getBoolForKey("music", true));
    EXPECT_EQ(s.getStringForKey("record", "none"), "");  // empty is a value, not absence
    // A value of another kind is not reinterpreted.
    EXPECT_EQ(s.getIntegerForKey("music", 9), 9);
    EXPECT_TRUE(s.getBoolForKey("coins", true));
    EXPECT_EQ(s.getStringForKey("coins", "x"), "x");
}

}  // namespace

TEST(SettingsStore, MemoryKeepsKindsAndDefaults) {
    MemorySettingsStore store;
    exerciseKinds(store);
}

TEST(SettingsStore, WriteObserverSeesEveryWriteAsJson) {
    MemorySettingsStore store;
    std::vector<std::string> seen;
    store.setWriteObserver(
        [&](const std::string& key, const std::string& json) { seen.push_back(key + "=" + json); });
    store.setIntegerForKey("a", 5);
    store.setBoolForKey("b", true);
    // Quotes, a newline and a backslash each need an escape in JSON. The observer must get the
    // value with its surrounding quotes and with the newline as the two characters \n.
    store.setStringForKey("c", "say \"hi\"\n\\");
    EXPECT_EQ(seen, (std::vector<std::string>{"a=5", "b=true", "c=\"say \\\"hi\\\"\\n\\\\\""}));
}

TEST(SettingsStore, SqliteValuesSurviveReopen) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    // Pasted into SQL text, this key would end the quoted string and drop the table. It has to be
    // stored and found again as plain data.
    const std::string hostile = "x'); DROP TABLE settings; --";
    {
        // The inner scope closes this store, so the reads below come from the file and not from a
        // live object.
        auto store = SqliteSettingsStore::open(path);
        ASSERT_TRUE(store);
        exerciseKinds(*store);
        store->setStringForKey(hostile, "糖果 \"quoted\"");
        store->setIntegerForKey("coins", 372);  // overwrite
    }
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_EQ(store->getIntegerForKey("coins", 0), 372);
    EXPECT_FALSE(store->getBoolForKey("music", true));
    EXPECT_TRUE(store->hasKey("record"));
    EXPECT_EQ(store->getStringForKey("record", "none"), "");
    EXPECT_EQ(store->getStringForKey(hostile), "糖果 \"quoted\"");
    // The kind is stored with the value: music is still a bool after reopening, so an integer read
    // gives the default 9.
    EXPECT_EQ(store->getIntegerForKey("music", 9), 9);
}

// A child writes values one by one and reports each one on a pipe after its setter
// returned; the parent kills it without warning part-way. Every reported value must
// be there when the file is opened again.
TEST(SettingsStore, EveryReportedWriteSurvivesAKill) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // Opened after the fork, since an SQLite connection must not be carried into a child
        // process.
        auto store = SqliteSettingsStore::open(path);
        // _exit skips destructors, so the child does not delete the shared temporary folder
        // through its copy of dir. The distinct codes tell a failed open from a failed report.
        if (!store) ::_exit(2);
        for (int i = 0; i < 1000000; ++i) {
            store->setIntegerForKey("level" + std::to_string(i), i * 3);
            store->setStringForKey("record", std::to_string(i));
            // The number goes out after both setters have returned, which makes it a claim that
            // both values are already safe.
            if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // -1 means nothing was reported. Stopping at 40 means at least 41 values, numbered from 0,
    // were claimed before the kill.
    int last = -1, value = 0;
    while (last < 40 && ::read(fds[0], &value, sizeof value) == sizeof value) last = value;
    ::kill(child, SIGKILL);
    // Numbers may still wait in the pipe after the kill. The loop ends at end of file, which comes
    // because the parent closed its own write end and the child's closed with its death.
    while (::read(fds[0], &value, sizeof value) == sizeof value)
        last = value;  // reported before the kill
    ::close(fds[0]);
    // Waiting makes sure the child is gone, along with its file locks, before the database is
    // opened again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_GE(last, 40) << "the child stopped reporting early";

    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->movedAsideTo().empty());
    for (int i = 0; i <= last; ++i) {
        // The default -1 can never equal i * 3, so a lost value cannot pass for a stored one;
        // level40, for example, must read 120.
        ASSERT_EQ(store->getIntegerForKey("level" + std::to_string(i), -1), i * 3) << "value " << i;
    }
    // The record was written after each level value; it is at least the last reported one.
    EXPECT_GE(std::atoi(store->getStringForKey("record", "-1").c_str()), last);
}

// Makes the file refuse any new value under the key "refused", as a full disk would
// refuse a write part-way through a group.
void refuseKeyInFile(const std::string& path) {
    // The settings table must already exist, so a store has to have opened this path before. The
    // trigger is saved in the file itself and therefore binds connections opened later.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db,
                          "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = "
                          "'refused' BEGIN SELECT RAISE(ABORT, 'no room left'); END",
                          nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // Freeing a null message is harmless, so success needs no separate path.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The same group on each backend: gathered, visible to reads inside, stored at the end.
void exerciseTransaction(SettingsStore& s) {
    // The revision is compared by order and not by exact steps, so a backend may count a group as
    // one change or as several.
    const uint64_t first = s.revision();
    s.setIntegerForKey("score", 100);
    const uint64_t before = s.revision();
    EXPECT_GT(before, first) << "a write is a change";
    std::vector<std::string> seen;
    s.setWriteObserver(
        [&](const std::string& key, const std::string& json) { seen.push_back(key + "=" + json); });
    // Starts false so that the check after the group proves the inner call ran and returned true.
    bool inner = false;
    EXPECT_FALSE(s.inTransaction());
    bool stored = s.transaction([&] {
        EXPECT_TRUE(s.inTransaction());
        s.setIntegerForKey("score", 200);
        s.setIntegerForKey("stars", 2);
        EXPECT_EQ(s.getIntegerForKey("score"), 200) << "a group reads its own writes";
        EXPECT_TRUE(s.hasKey("stars"));
        // A group inside a group joins it.
        inner = s.transaction([&] { s.setBoolForKey("passed", true); });
        s.setIntegerForKey("stars", 3);  // a key written twice keeps the last value
        EXPECT_TRUE(seen.empty()) << "nothing is reported before the group is stored";
        EXPECT_EQ(s.revision(), before) << "nor counted as a change";
    });
    EXPECT_TRUE(stored);
    EXPECT_TRUE(inner);
    EXPECT_GT(s.revision(), before);
    EXPECT_FALSE(s.inTransaction());
    // Reports follow the order of the writes, one for each, so stars appears as 2 and then 3
    // although just the 3 is kept. The inner group's write sits in its place among them.
    EXPECT_EQ(seen, (std::vector<std::string>{"score=200", "stars=2", "passed=true", "stars=3"}));
    EXPECT_EQ(s.getIntegerForKey("score"), 200);
    EXPECT_EQ(s.getIntegerForKey("stars"), 3);
    EXPECT_TRUE(s.getBoolForKey("passed"));
    EXPECT_TRUE(s.transaction([] {})) << "an empty group stores nothing and succeeds";
    // The observer refers to the local list, which ends with this function while the store lives
    // on, so it must be dropped here.
    s.setWriteObserver(nullptr);
}

TEST(SettingsTransaction, MemoryStoresTheGroupAtTheEnd) {
    MemorySettingsStore store;
    exerciseTransaction(store);
}

TEST(SettingsTransaction, SqliteGroupReachesTheFileOnlyWhole) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    store->setIntegerForKey("coins", 1);
    store->transaction([&] {
        store->setIntegerForKey("coins", 2);
        store->setIntegerForKey("levelStar3", 3);
        // Another reader of the file sees none of the group yet.
        auto other = SqliteSettingsStore::open(path);
        // A failed ASSERT here leaves just the lambda; the group would still be stored and the
        // test would go on.
        ASSERT_TRUE(other);
        EXPECT_EQ(other->getIntegerForKey("coins"), 1);
        EXPECT_FALSE(other->hasKey("levelStar3"));
    });
    auto after = SqliteSettingsStore::open(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getIntegerForKey("coins"), 2);
    EXPECT_EQ(after->getIntegerForKey("levelStar3"), 3);
    // Both connections close first, so the shared exercise starts on a connection of its own.
    after.reset();
    store.reset();

    // The temporary store lives until the end of this statement, so it is closed before the file
    // is opened again.
    exerciseTransaction(*SqliteSettingsStore::open(path));
    auto reopened = SqliteSettingsStore::open(path);
    EXPECT_EQ(reopened->getIntegerForKey("stars"), 3);
    EXPECT_TRUE(reopened->getBoolForKey("passed"));
}

TEST(SettingsTransaction, RefusedGroupKeepsEveryValueAsItWas) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    // This short-lived store creates the table that the trigger needs, sets the old value and
    // closes again.
    SqliteSettingsStore::open(path)->setIntegerForKey("coins", 1);
    refuseKeyInFile(path);
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    int reported = 0;
    store->setWriteObserver([&](const std::string&, const std::string&) { ++reported; });
    LogCapture logs;
    const uint64_t before = store->revision();
    bool stored = store->transaction([&] {
        store->setIntegerForKey("coins", 2);
        // The inner group has joined the outer one, so its value must vanish with the rest when
        // the outer group is refused.
        store->transaction([&] { store->setIntegerForKey("levelScore3", 900); });
        // The refused write stands between good ones, so a backend that kept what came before it
        // or after it would be caught below.
        store->setIntegerForKey("refused", 1);
        store->setIntegerForKey("levelStar3", 3);
    });
    EXPECT_FALSE(stored);
    EXPECT_TRUE(logs.contains(path)) << "the log line names the file";
    EXPECT_TRUE(logs.contains("no room left")) << "and the reason";
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(store->revision(), before) << "a refused group changes nothing";
    EXPECT_EQ(store->getIntegerForKey("coins"), 1);
    EXPECT_FALSE(store->hasKey("levelScore3"));
    EXPECT_FALSE(store->hasKey("levelStar3"));

    // The file did not keep a half of it, and the store goes on working.
    EXPECT_TRUE(store->transaction([&] { store->setIntegerForKey("coins", 5); }));
    EXPECT_GT(store->revision(), before);
    // A single write outside a group must work too, which shows the refused group left no
    // transaction open.
    store->setIntegerForKey("diamonds", 7);
    store.reset();
    auto reopened = SqliteSettingsStore::open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getIntegerForKey("coins"), 5);
    EXPECT_EQ(reopened->getIntegerForKey("diamonds"), 7);
    EXPECT_FALSE(reopened->hasKey("levelScore3"));
    EXPECT_FALSE(reopened->hasKey("refused"));
}

TEST(DataFolderLock, OneHolderAtATimeAndFreedWhenReleased) {
    TempDir dir;
    const std::string folder = dir.file("");
    std::string reason;
    // Starts true so that the false expected after a successful acquire must have been written by
    // the call.
    bool held = true;
    auto first = engine::DataFolderLock::acquire(folder, &reason, &held);
    ASSERT_TRUE(first) << reason;
    EXPECT_FALSE(held);
    EXPECT_EQ(first->path(), engine::lockPathIn(folder));

    // A second holder, even in this process, is turned away and told who holds it.
    EXPECT_FALSE(engine::DataFolderLock::acquire(folder, &reason, &held));
    EXPECT_TRUE(held);
    EXPECT_NE(reason.find(std::to_string(::getpid())), std::string::npos) << reason;

    // A process that dies holding the lock does not keep it.
    first.reset();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child ends itself by a signal either way, and the signal carries the answer: SIGKILL
        // if it got the lock, SIGTERM if not. Neither runs a destructor, so the lock object never
        // gets to release anything itself.
        auto lock = engine::DataFolderLock::acquire(folder, nullptr);
        ::kill(::getpid(), lock ? SIGKILL : SIGTERM);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child could not take the free lock";
    EXPECT_TRUE(engine::DataFolderLock::acquire(folder, &reason, &held)) << reason;

    // No folder can be made under /proc, so this failure has another cause than a second holder,
    // and held must say so.
    EXPECT_FALSE(engine::DataFolderLock::acquire("/proc/candy-no-such-dir", &reason, &held));
    EXPECT_FALSE(held);
    EXPECT_NE(reason.find("/proc/candy-no-such-dir"), std::string::npos) << reason;
}

// One way to spoil a settings file. The function gets a path where nothing exists yet and must
// leave a file there that cannot be used as a settings store.
struct CorruptCase {
    const char* name;
    void (*damage)(const std::string& path);
};

void writeGarbage(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "this is not a settings database at all, just words";
}

// 2000 values of 50 characters come to at least 100000 bytes, so half the file cuts away many
// whole pages while the start stays intact.
void truncateValidDatabase(const std::string& path) {
    {
        auto store = SqliteSettingsStore::open(path);
        for (int i = 0; i < 2000; ++i)
            store->setStringForKey("k" + std::to_string(i), std::string(50, 'v'));
    }
    ::truncate(path.c_str(), static_cast<off_t>(fs::file_size(path) / 2));
    // A leftover write-ahead log could let SQLite restore the missing pages; removing a file that
    // does not exist is no error.
    fs::remove(path + "-wal");
}

// Overwrites the page header of every page after the first (the schema page stays readable).
void damagePageHeaders(const std::string& path) {
    {
        auto store = SqliteSettingsStore::open(path);
        for (int i = 0; i < 500; ++i) store->setIntegerForKey("k" + std::to_string(i), i);
    }
    fs::remove(path + "-wal");
    const auto size = fs::file_size(path);
    // Opening for both reading and writing keeps the existing content; an output stream alone
    // would empty the file.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(12, '\xA5');
    // Steps by SQLite's default page size, starting at the second page. A file of 12288 bytes is
    // overwritten at 4096 and 8192, 12 bytes each, enough to cover a b-tree page header.
    for (std::uintmax_t page = 4096; page < size; page += 4096) {
        f.seekp(static_cast<std::streamoff>(page));
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
}

// A sound database whose settings table has the wrong columns: the damage lies in the schema and
// not in the bytes.
void foreignTable(const std::string& path) {
    std::string cmd = "sqlite3 " + path + " 'CREATE TABLE settings(a, b)' 2>/dev/null";
    // Without the sqlite3 shell, fall back to garbage (the case still exercises recovery).
    if (std::system(cmd.c_str()) != 0) writeGarbage(path);
}

class SettingsCorruption : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(SettingsCorruption, FileIsMovedAsideAndDefaultsServed) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    GetParam().damage(path);
    LogCapture logs;
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    ASSERT_FALSE(store->movedAsideTo().empty());
    // rfind with position 0 matches at the start alone, so this asks whether the new name begins
    // with the old path plus the suffix.
    EXPECT_EQ(store->movedAsideTo().rfind(path + ".corrupt-", 0), 0u) << store->movedAsideTo();
    EXPECT_TRUE(fs::exists(store->movedAsideTo()));
    EXPECT_TRUE(logs.contains(path)) << "the log line names the file";
    // The damaged_pages case had stored 1 under k1, so -1 shows that nothing is carried over from
    // the set-aside file.
    EXPECT_EQ(store->getIntegerForKey("k1", -1), -1);
    EXPECT_EQ(store->getIntegerForKey("actorCurrentSMNum", 5), 5);
    // The fresh file works: a write made now is there next time.
    store->setIntegerForKey("coins", 11);
    store.reset();
    auto again = SqliteSettingsStore::open(path);
    ASSERT_TRUE(again);
    // The replacement must count as a healthy file, or each start would set the progress aside
    // again.
    EXPECT_TRUE(again->movedAsideTo().empty());
    EXPECT_EQ(again->getIntegerForKey("coins", 0), 11);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsCorruption,
                         ::testing::Values(CorruptCase{"garbage", writeGarbage},
                                           CorruptCase{"truncated", truncateValidDatabase},
                                           CorruptCase{"damaged_pages", damagePageHeaders},
                                           CorruptCase{"foreign_table", foreignTable}),
                         [](const auto& info) { return std::string(info.param.name); });

// An absent file reads as an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Another program holds the file with an exclusive lock, which it takes at its first write.
std::function<void()> lockExclusively(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // In this mode SQLite keeps its lock after the insert has finished, until the connection
    // closes. The insert needs an existing settings table without a diamonds row.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA locking_mode=EXCLUSIVE; "
                           "INSERT INTO settings(key, kind, value) VALUES('diamonds', 0, 40)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // The connection stays open inside the returned function, which must be called exactly once to
    // close it.
    return [db] { sqlite3_close(db); };
}

std::function<void()> makeFolderReadOnly(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    // Without write permission on the folder, nothing in it can be created, renamed or removed,
    // though the file's own permissions are untouched.
    EXPECT_EQ(::chmod(folder.c_str(), 0555), 0);
    return [folder] { ::chmod(folder.c_str(), 0755); };
}

// One way to put a file out of reach for a while, paired with the means to undo it.
struct UnreachableCase {
    const char* name;
    bool damaged;  // the file is also damaged, so it would be moved aside if it could be
    // Makes the file unreachable; the call returned makes it reachable again.
    std::function<void()> (*hold)(const std::string& path);
    bool needsPermissions;  // root ignores them
};

// GoogleTest finds this by its argument type and shows the case name instead of the raw bytes of
// the struct.
void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

// The folder is made reachable again before it is removed, whatever the test did.
class SettingsUnreachable : public ::testing::TestWithParam<UnreachableCase> {
  protected:
    void TearDown() override {
        // Empty when the test was skipped before taking hold or has already released the file.
        // TearDown runs before dir_ is destroyed, so the folder can be emptied by then.
        if (release_) release_();
    }
    TempDir dir_;
    std::function<void()> release_;
};

// A file that cannot be opened right now is the player's progress all the same: it stays
// where it is, byte for byte, and is there to be read once it can be.
TEST_P(SettingsUnreachable, FileIsLeftAsItIs) {
    const UnreachableCase& c = GetParam();
    if (c.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    const std::string path = dir_.file("settings.db");
    if (c.damaged) {
        writeGarbage(path);
    } else {
        SqliteSettingsStore::open(path)->setIntegerForKey("coins", 372);
    }
    release_ = c.hold(path);
    // Taken after the hold, because locking itself writes a row and may add side files; the
    // comparison is to cover the open alone.
    const std::string bytes = readBytes(path);
    const auto entries = dir_.entries();
    {
        LogCapture logs;
        // A null store is the expected answer here, in contrast to a damaged file in a writable
        // folder, which is replaced by a fresh one.
        EXPECT_FALSE(SqliteSettingsStore::open(path));
        EXPECT_TRUE(logs.contains(path)) << "the log line names the file";
        EXPECT_TRUE(logs.contains("nothing is saved to it this session"));
        EXPECT_FALSE(logs.contains("moved to"));
    }
    EXPECT_EQ(dir_.entries(), entries) << "nothing was moved, made or removed";
    EXPECT_EQ(readBytes(path), bytes);

    release_();
    // Cleared so that TearDown does not release a second time, which would close the same
    // connection twice.
    release_ = nullptr;
    auto store = SqliteSettingsStore::open(path);
    ASSERT_TRUE(store);
    if (c.damaged) {
        EXPECT_FALSE(store->movedAsideTo().empty()) << "once it can be, it is set aside";
    } else {
        EXPECT_TRUE(store->movedAsideTo().empty());
        EXPECT_EQ(store->getIntegerForKey("coins"), 372);
    }
}

// The lock case needs no permissions and so runs for root too; the two folder cases are skipped
// there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsUnreachable,
    ::testing::Values(UnreachableCase{"locked_by_another", false, lockExclusively, false},
                      UnreachableCase{"read_only_folder", false, makeFolderReadOnly, true},
                      UnreachableCase{"damaged_in_read_only_folder", true, makeFolderReadOnly,
                                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, UncreatableLocationGivesNullNotACrash) {
    LogCapture logs;
    EXPECT_FALSE(SqliteSettingsStore::open("/proc/candy-no-such-dir/settings.db"));
    EXPECT_TRUE(logs.contains("/proc/candy-no-such-dir/settings.db"));
}

TEST(SettingsStore, DataDirectoryFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(engine::defaultDataDirectory(), "/srv/data/temko-candy");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(engine::defaultDataDirectory(), std::string(home) + "/.local/share/temko-candy");
    }
    // If the variable was not set at the start, the unset above has already restored that state.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    EXPECT_EQ(engine::settingsPathIn("/d"), "/d/settings.db");

    TempDir dir;
    // Three missing levels are asked for at once, so the parents must be made as well.
    EXPECT_TRUE(engine::makeDirectories(dir.file("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
}
