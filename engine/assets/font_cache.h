// Opened TrueType fonts shared by every label: one face per file, face index
// and size. Opening a face costs about a millisecond (several for the CJK
// collection) and holds hundreds of kilobytes, so labels never open their own.
#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

class FontCache {
  public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of `file` (absolute path), face `face` of a collection, `points` high;
    // null after one log line per file if it cannot be opened. Valid until clear().
    _TTF_Font* get(const std::string& file, int face, int points);
    // Closes every font.
    void clear();
    std::size_t size() const { return fonts_.size(); }

  private:
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
    std::set<std::string> reportedFailures_;
};

}  // namespace engine
