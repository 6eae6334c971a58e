// Pictures loaded once and shared: every sprite of "images/candy.png" draws the
// same Texture. Loading now decodes on the calling (main) thread; loading in the
// background decodes on one worker thread and hands the finished textures back
// on the main thread, in the order they were asked for, from deliverLoaded().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/font_cache.h"
#include "engine/assets/particle_config.h"
#include "engine/core/ref.h"

struct SDL_Surface;

namespace engine {

class Texture;

class TextureCache {
  public:
    using LoadedCallback = std::function<void(Texture*)>;

    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture file (relative paths are content paths), decoding it
    // now if it is not cached yet. Null after one log line per path if it cannot be read.
    Texture* addImage(const std::string& path);
    // Decodes a picture on the worker thread; `callback` runs on the main thread from
    // deliverLoaded(), with null if the picture cannot be read. Cached pictures are
    // still delivered from deliverLoaded(), so call-backs always arrive in request order.
    void addImageAsync(const std::string& path, LoadedCallback callback);
    // Starts decoding pictures a screen will ask for soon on a few threads of their own, so
    // they decode while the caller does other work (opening the window) and side by side.
    // addImage() of one of them waits for its decode and stores it; a picture nobody asks
    // for is freed with the cache. Cached and already started pictures are skipped.
    void prefetch(const std::vector<std::string>& paths);
    // Pictures started by prefetch() that addImage() has not taken yet.
    std::size_t prefetchedCount() const { return prefetched_.size(); }
    // Runs the call-backs of finished background loads, oldest request first.
    // The director calls it once per frame on the main thread.
    void deliverLoaded();
    // Blocks until every background request has been decoded, then delivers them all.
    // For tests and loading screens that must not go on before their pictures exist.
    void waitForAsyncLoads();
    // Background requests not yet delivered.
    std::size_t pendingAsyncLoads() const;

    // The cached texture of a path, or null; never loads.
    Texture* getTextureForKey(const std::string& path) const;
    // Decodes every cached texture again from its file (after the GPU context was lost).
    void reloadAllTextures();
    // Forgets every texture; textures still used by sprites live on until released.
    void removeAll();
    std::size_t textureCount() const { return textures_.size(); }
    // The opened fonts, shared by every label like the pictures are.
    FontCache& fonts() { return fonts_; }

    // A particle file read once: its settings and picture, shared by every system made from
    // it, so a burst of effects neither reads the file nor decodes its picture again.
    struct ParticleAsset {
        ParticleConfig config;
        RefPtr<Texture> texture;
    };
    // The particle file at `fullPath` as kept before, or null.
    const ParticleAsset* particleAsset(const std::string& fullPath) const;
    // Keeps a particle file's settings and picture (dropped by removeAll).
    void keepParticleAsset(const std::string& fullPath, const ParticleConfig& config,
                           Texture* texture);

  private:
    struct Request {
        uint64_t id = 0;
        std::string key;  // the resolved path
        LoadedCallback callback;
        bool needsDecode = true;
    };
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
        bool done = false;
    };

    std::string resolve(const std::string& path) const;
    Texture* store(const std::string& key, SDL_Surface* surface);
    void reportFailure(const std::string& key, const std::string& reason);
    void workerLoop();
    void startWorker();
    void deliverFinished(bool wait);
    struct Prefetched;
    Texture* takePrefetched(const std::string& key);

    std::map<std::string, RefPtr<Texture>> textures_;
    FontCache fonts_;
    std::map<std::string, ParticleAsset> particles_;
    std::set<std::string> reportedFailures_;

    // Requests in order; the worker fills `decoded_` for those that need decoding.
    std::deque<Request> pending_;
    uint64_t nextId_ = 1;
    mutable std::mutex mutex_;
    std::condition_variable workAvailable_;
    std::condition_variable workDone_;
    std::deque<std::pair<uint64_t, std::string>> jobs_;  // guarded by mutex_
    std::map<uint64_t, Decoded> decoded_;                // guarded by mutex_
    bool stopping_ = false;                              // guarded by mutex_
    std::thread worker_;

    // Decodes started by prefetch(), by resolved path; each filled by one prefetch thread.
    std::map<std::string, std::shared_ptr<Prefetched>> prefetched_;
    std::vector<std::thread> prefetchers_;
};

}  // namespace engine
