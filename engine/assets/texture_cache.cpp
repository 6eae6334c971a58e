/*
 * Keeps one shared texture per resolved path and fills that map by three routes: decoding on the
 * spot, taking a decode begun earlier by prefetch threads, or collecting a surface from one
 * background worker. The threads only turn files into surfaces; textures are made, and the texture
 * map changed, on the thread that calls addImage() or deliverLoaded(). The worker shares its
 * queue, its results and the stop flag under one mutex, and each prefetched picture has a mutex of
 * its own. The other containers have no lock, so the public methods belong on one thread.
 */
#include "engine/assets/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <system_error>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Threads a prefetch decodes on at most; the main thread goes on with its own work.
constexpr unsigned kMaxPrefetchThreads = 4;

}  // namespace

// One picture decoding for prefetch(): the thread that decodes it sets `done`.
struct TextureCache::Prefetched {
    std::string key;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    SDL_Surface* surface = nullptr;
    std::string error;

    // takePrefetched() empties `surface` when it takes the picture, so this frees only one that
    // nobody asked for.
    ~Prefetched() {
        if (surface) SDL_FreeSurface(surface);
    }
};

TextureCache::TextureCache() = default;

// Prefetch threads run until their list is used up, so this waits for every picture they were
// given. The worker finishes at most its current decode, and call-backs still pending are dropped
// without being run.
TextureCache::~TextureCache() {
    for (std::thread& thread : prefetchers_) thread.join();
    prefetched_.clear();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    workAvailable_.notify_all();
    if (worker_.joinable()) worker_.join();
    for (auto& [id, decoded] : decoded_) {
        if (decoded.surface) SDL_FreeSurface(decoded.surface);
    }
}

std::string TextureCache::resolve(const std::string& path) const {
    if (path.empty() || path.front() == '/') return path;
    return Director::getInstance()->fullPath(path);
}

void TextureCache::reportFailure(const std::string& key, const std::string& reason) {
    // A screen that asks for a missing picture every frame must not flood the log.
    if (!reportedFailures_.insert(key).second) return;
    logAt(LogLevel::Error, "TextureCache: cannot load %s: %s", key.c_str(), reason.c_str());
}

Texture* TextureCache::store(const std::string& key, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface, key);
    if (!texture) return nullptr;
    textures_[key] = RefPtr<Texture>(texture);
    // A path that loads again gets a new log line if it fails later.
    reportedFailures_.erase(key);
    return texture;
}

// A failure is not cached: a missing file is tried again on each call, and only its log line is
// held back.
Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) {
        reportFailure(path, "empty file name");
        return nullptr;
    }
    std::string key = resolve(path);
    if (Texture* cached = getTextureForKey(key)) return cached;
    if (prefetched_.count(key)) return takePrefetched(key);
    std::string error;
    SDL_Surface* surface = Texture::decodeFile(key, &error);
    if (!surface) {
        reportFailure(key, error);
        return nullptr;
    }
    return store(key, surface);
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    auto jobs = std::make_shared<std::vector<std::shared_ptr<Prefetched>>>();
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        std::string key = resolve(path);
        // Each key enters prefetched_ within this loop, so repeats in the same list are dropped
        // here too.
        if (getTextureForKey(key) || prefetched_.count(key)) continue;
        auto job = std::make_shared<Prefetched>();
        job->key = key;
        prefetched_[key] = job;
        jobs->push_back(std::move(job));
    }
    if (jobs->empty()) return;
    Texture::prepareForThreads();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // One core is left to the caller where possible: 10 pictures on 8 cores give min(10, 4, 7) = 4
    // threads, on 2 cores 1. A core count reported as 0 counts as 1 and still gives one thread.
    const std::size_t threads =
        std::min<std::size_t>({jobs->size(), kMaxPrefetchThreads, std::max(1u, cores - 1)});
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // Each thread claims the next index from the shared counter, so no picture is decoded twice
    // and a quick thread takes more of them. The shared list keeps a job alive after
    // takePrefetched() has removed it from the map.
    auto work = [jobs, next] {
        for (std::size_t i = (*next)++; i < jobs->size(); i = (*next)++) {
            Prefetched& job = *(*jobs)[i];
            std::string error;
            SDL_Surface* surface = Texture::decodeFile(job.key, &error);
            std::lock_guard<std::mutex> lock(job.mutex);
            job.surface = surface;
            job.error = std::move(error);
            job.done = true;
            job.finished.notify_all();
        }
    };
    for (std::size_t t = 0; t < threads; ++t) {
        try {
            prefetchers_.emplace_back([work] {
                work();
                SDL_TLSCleanup();  // a failed decode left SDL's error text for this thread
            });
        } catch (const std::system_error& e) {
            // No thread to spare: what is left decodes here and now, so nobody waits forever.
            logAt(LogLevel::Warning, "TextureCache: decoding here, no thread for it (%s)",
                  e.what());
            // Uses the same counter as the threads already started, so it returns once no picture
            // is left to claim, and more threads would find nothing to do.
            work();
            break;
        }
    }
}

// `key` must be in prefetched_, as addImage() checks. The entry goes even when the decode failed,
// so the next addImage() reads the file afresh.
Texture* TextureCache::takePrefetched(const std::string& key) {
    auto it = prefetched_.find(key);
    // Holds the job past the erase; its thread may have ended and dropped its own reference.
    std::shared_ptr<Prefetched> job = it->second;
    prefetched_.erase(it);
    SDL_Surface* surface = nullptr;
    std::string error;
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        job->finished.wait(lock, [&] { return job->done; });
        surface = job->surface;
        job->surface = nullptr;
        error = job->error;
    }
    if (!surface) {
        reportFailure(key, error);
        return nullptr;
    }
    return store(key, surface);
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    // Textures are stored under resolved paths, so a relative path gets a second look under its
    // full one.
    if (it == textures_.end() && !path.empty() && path.front() != '/') {
        it = textures_.find(resolve(path));
    }
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::startWorker() {
    if (worker_.joinable()) return;
    Texture::prepareForThreads();
    worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        std::pair<uint64_t, std::string> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            workAvailable_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Decoded result;
        result.surface = Texture::decodeFile(job.second, &result.error);
        result.done = true;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The cache may have begun closing during the decode, and then nobody delivers the
            // result.
            if (stopping_) {
                if (result.surface) SDL_FreeSurface(result.surface);
                return;
            }
            decoded_[job.first] = std::move(result);
        }
        workDone_.notify_all();
    }
}

void TextureCache::addImageAsync(const std::string& path, LoadedCallback callback) {
    Request request;
    request.id = nextId_++;
    request.key = path.empty() ? path : resolve(path);
    request.callback = std::move(callback);
    // Two requests for one uncached picture both decode; deliverFinished() keeps the first texture
    // and frees the second surface.
    request.needsDecode = !request.key.empty() && !getTextureForKey(request.key);
    if (request.needsDecode) {
        startWorker();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.emplace_back(request.id, request.key);
        }
        workAvailable_.notify_one();
    }
    pending_.push_back(std::move(request));
}

void TextureCache::deliverLoaded() { deliverFinished(false); }

void TextureCache::waitForAsyncLoads() { deliverFinished(true); }

std::size_t TextureCache::pendingAsyncLoads() const { return pending_.size(); }

// Works strictly from the front: if the second of three requests was cached, it still waits until
// the first is decoded. `wait` chooses between blocking for that decode and returning to try again
// later.
void TextureCache::deliverFinished(bool wait) {
    while (!pending_.empty()) {
        Request& front = pending_.front();
        Texture* texture = nullptr;
        if (front.needsDecode) {
            Decoded decoded;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                auto ready = [&] { return decoded_.count(front.id) != 0; };
                if (wait) workDone_.wait(lock, ready);
                if (!ready()) return;  // later requests wait for this one: order is kept
                decoded = std::move(decoded_[front.id]);
                decoded_.erase(front.id);
            }
            if (Texture* cached = getTextureForKey(front.key)) {
                // Loaded meanwhile (a second request or addImage): keep the cached one.
                if (decoded.surface) SDL_FreeSurface(decoded.surface);
                texture = cached;
            } else if (decoded.surface) {
                texture = store(front.key, decoded.surface);
            } else {
                reportFailure(front.key, decoded.error);
            }
        } else {
            // Cached when it was asked for; addImage() decodes it again if removeAll() ran in
            // between.
            texture = front.key.empty() ? nullptr : addImage(front.key);
            if (front.key.empty()) reportFailure(front.key, "empty file name");
        }
        // Pop before the call-back: it may ask for more pictures.
        LoadedCallback callback = std::move(front.callback);
        // `front` refers into the queue, so nothing may use it after this.
        pending_.pop_front();
        if (callback) callback(texture);
    }
}

void TextureCache::reloadAllTextures() {
    for (auto& [key, texture] : textures_) texture->reload();
}

// Fonts, pending requests and prefetched pictures stay.
void TextureCache::removeAll() {
    textures_.clear();
    particles_.clear();
}

// The pointer stays good until removeAll(); keeping the same path again overwrites what it points
// to.
const TextureCache::ParticleAsset* TextureCache::particleAsset(const std::string& fullPath) const {
    auto it = particles_.find(fullPath);
    return it == particles_.end() ? nullptr : &it->second;
}

void TextureCache::keepParticleAsset(const std::string& fullPath, const ParticleConfig& config,
                                     Texture* texture) {
    particles_[fullPath] = ParticleAsset{config, RefPtr<Texture>(texture)};
}

}  // namespace engine
