// The settings store reading a data folder's settings file. The input is a list of rows
// (key, kind, value of any SQL type) put into the store's table as another program or a
// damaged disk might leave them; the store opens, every read of every kind gives a value or
// the default, and a value written then survives closing and opening again.
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

#include "engine/platform/settings_store.h"
#include "fuzz_support.h"

namespace {

void fill(const std::string& path, fuzzing::Fields& fields, std::vector<std::string>& keys) {
    std::remove(path.c_str());
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int row = 0; row < 16 && !fields.empty(); ++row) {
        std::string key = fields.part();
        uint8_t kind = fields.byte();
        uint8_t type = fields.byte();
        std::string value = fields.part();
        keys.push_back(key);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, static_cast<int8_t>(kind) % 5 - 1);  // -1 .. 3
        int64_t number = 0;
        std::memcpy(&number, value.data(), std::min<std::size_t>(value.size(), 8));
        double real = 0;
        std::memcpy(&real, &number, 8);
        switch (type % 5) {
            case 0:
                sqlite3_bind_int64(insert, 3, number);
                break;
            case 1:
                sqlite3_bind_double(insert, 3, real);
                break;
            case 2:
                sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            case 3:
                sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
                break;
            default:
                sqlite3_bind_null(insert, 3);
                break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzzing::quietLog();
    const std::string path = fuzzing::scratchDir() + "/settings.db";
    fuzzing::Fields fields(data, size);
    std::vector<std::string> keys;
    fill(path, fields, keys);
    {
        auto store = engine::SqliteSettingsStore::open(path);
        if (!store) std::abort();
        for (const std::string& key : keys) {
            store->getIntegerForKey(key, 7);
            store->getBoolForKey(key, true);
            store->getStringForKey(key, "default");
            store->hasKey(key);
        }
        // Values written are never lost: each key takes a new value of the next kind.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0) store->setIntegerForKey(keys[i], static_cast<int>(i) - 5);
            if (i % 3 == 1) store->setBoolForKey(keys[i], i % 2 == 0);
            if (i % 3 == 2) store->setStringForKey(keys[i], keys[i] + "!");
        }
    }
    auto store = engine::SqliteSettingsStore::open(path);
    if (!store) std::abort();
    // Later rows with the same key replace earlier ones, so the last write of a key counts.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool last = true;
        for (std::size_t j = i + 1; j < keys.size(); ++j) last = last && keys[j] != keys[i];
        if (!last) continue;
        if (i % 3 == 0 && store->getIntegerForKey(keys[i], 99) != static_cast<int>(i) - 5)
            std::abort();
        if (i % 3 == 1 && store->getBoolForKey(keys[i], i % 2 != 0) != (i % 2 == 0)) std::abort();
        if (i % 3 == 2 && store->getStringForKey(keys[i]) != keys[i] + "!") std::abort();
    }
    return 0;
}
