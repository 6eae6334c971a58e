/*
 * Serves typed reads from an in-memory cache and passes changes to the backend through persist and
 * persistAll. Setters all go through write, which stores at once or, inside a transaction, only
 * stages the value. When the outermost transaction ends, the staged list goes to the backend as a
 * whole, and the cache, revision and observer follow only if it was accepted.
 */
#include "engine/platform/settings_store.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/json.h"

namespace engine {
namespace {

std::string toJson(const SettingsStore::Value& value) {
    using Kind = SettingsStore::Value::Kind;
    switch (value.kind) {
        case Kind::Integer:
            return std::to_string(value.number);
        case Kind::Boolean:
            return value.number ? "true" : "false";
        case Kind::String:
            return jsonQuote(value.text);
    }
    return "null";
}

}  // namespace

// Staged values hide cached ones while a group is open. The pointer is good only until the maps
// next change, so callers read from it at once.
const SettingsStore::Value* SettingsStore::find(const std::string& key) const {
    if (depth_ > 0) {
        auto staged = pending_.find(key);
        if (staged != pending_.end()) return &staged->second;
    }
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

void SettingsStore::write(const std::string& key, Value value) {
    if (depth_ > 0) {
        // Setting one key to 1 and then 2 leaves only 2 in pending_ for reads, but both writes in
        // staged_ for the backend and observer.
        pending_[key] = value;
        staged_.emplace_back(key, std::move(value));
        return;
    }
    Value& slot = cache_[key];
    slot = std::move(value);
    ++revision_;
    // persist reports no result, so a single write stays in the cache even if the backend could
    // not save it.
    persist(key, slot);
    if (observer_) observer_(key, toJson(slot));
}

bool SettingsStore::transaction(const std::function<void()>& writes) {
    // An inner group only raises the depth; its writes stay staged until the outermost call stores
    // them.
    if (depth_ > 0) {
        ++depth_;
        if (writes) writes();
        --depth_;
        return true;
    }
    ++depth_;
    if (writes) writes();
    --depth_;
    // Taken out with the depth back at 0, so an observer that writes to the store cannot alter the
    // list being walked.
    Writes staged = std::move(staged_);
    staged_.clear();
    pending_.clear();
    if (staged.empty()) return true;
    if (!persistAll(staged)) return false;
    // Applied in order, so the last write to a repeated key wins; the revision rises by one for
    // the whole group.
    for (auto& [key, value] : staged) cache_[key] = value;
    ++revision_;
    if (observer_) {
        for (const auto& [key, value] : staged) observer_(key, toJson(value));
    }
    return true;
}

// For example, a stored 3000000000 reads as 2147483647.
int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    if (!v || v->kind != Value::Kind::Integer) return defaultValue;
    // A file written elsewhere may hold any 64-bit number: cutting off its high bits
    // would read as an unrelated count, so it reads as the nearest int instead.
    return static_cast<int>(std::clamp<int64_t>(v->number, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    write(key, Value{Value::Kind::Integer, value, {}});
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v || v->kind != Value::Kind::Boolean) return defaultValue;
    return v->number != 0;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    write(key, Value{Value::Kind::Boolean, value ? 1 : 0, {}});
}

std::string SettingsStore::getStringForKey(const std::string& key,
                                           const std::string& defaultValue) const {
    const Value* v = find(key);
    if (!v || v->kind != Value::Kind::String) return defaultValue;
    return v->text;
}

void SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    write(key, Value{Value::Kind::String, 0, value});
}

bool SettingsStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

}  // namespace engine
