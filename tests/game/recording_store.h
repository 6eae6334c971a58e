// A settings store that remembers how values reach it: one by one, or as a group, so a test
// can tell which writes were stored together.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"

namespace temko::testing {

class RecordingStore : public engine::SettingsStore {
  public:
    std::vector<std::vector<std::string>> stored;  // the keys of each write or group, in order

    // Whether one write or group stored both keys.
    bool storedTogether(const std::string& a, const std::string& b) const {
        return std::any_of(stored.begin(), stored.end(), [&](const std::vector<std::string>& keys) {
            return std::count(keys.begin(), keys.end(), a) > 0 &&
                   std::count(keys.begin(), keys.end(), b) > 0;
        });
    }

  protected:
    void persist(const std::string& key, const Value&) override { stored.push_back({key}); }
    bool persistAll(const Writes& writes) override {
        stored.emplace_back();
        for (const auto& [key, value] : writes) stored.back().push_back(key);
        return true;
    }
};

}  // namespace temko::testing
