/*
 * Turns picture files and SDL surfaces into RGBA32 pixels owned by a texture, and tracks the
 * handle each renderer made from them. init and reload both end in replaceSurface, where pixels,
 * size, opacity flag and version change together. Surfaces given to toRgba, init or replaceSurface
 * are handed over even when the call fails, so the caller must not free them afterwards.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/platform/file_read.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

// Larger picture files than this are refused before they are decoded.
constexpr std::size_t kMaxPictureFileBytes = std::size_t(64) << 20;

// Whether an RGBA32 surface has no transparent or translucent pixel.
bool allOpaque(const SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        // ANDing the alphas keeps a bit only if every pixel has it: 0xFF & 0x80 gives 0x80, so one
        // translucent pixel anywhere marks the row.
        uint8_t all = 0xFF;
        for (int x = 0; x < s->w; ++x) all &= row[4 * x + 3];
        if (all != 0xFF) return false;
    }
    return true;
}

}  // namespace

SDL_Surface* Texture::toRgba(SDL_Surface* surface, std::string* error) {
    if (!surface) return nullptr;
    // A surface already in the right format comes back as the same pointer; otherwise the input is
    // freed even if the conversion fails, so only the returned pointer stays valid.
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!converted && error) *error = SDL_GetError();
    return converted;
}

void Texture::prepareForThreads() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // The answer is dropped: asking is what makes SDL work out the processor's features and
    // remember them.
    SDL_HasSSE2();
}

SDL_Surface* Texture::decodeFile(const std::string& path, std::string* error) {
    // The file is read here, with the checks of every loader (a named pipe or a folder is
    // refused at once), and the image library decodes the bytes.
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!readWholeFile(path, kMaxPictureFileBytes, bytes, reason)) {
        // Matches the reader's message word for word, so rewording it there would change what is
        // reported here.
        if (error) *error = reason == "cannot open file" ? "no such file" : reason;
        return nullptr;
    }
    // SDL reads from `bytes` without copying, so the vector must outlive the decoding. The 64 MiB
    // limit keeps the size within an int.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the image library close `rw` whether or not decoding succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        if (error) *error = std::string("cannot decode: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* rgba = toRgba(loaded, error);
    if (rgba) SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    return rgba;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, const std::string& name) {
    return createObject<Texture>(surface, name);
}

bool Texture::init(SDL_Surface* surface, const std::string& path) {
    path_ = path;
    if (!replaceSurface(surface)) {
        logAt(LogLevel::Error, "Texture: no pixels for %s", path.c_str());
        return false;
    }
    return true;
}

Texture::~Texture() {
    // Backends are handed this texture while releasing, so it happens while the surface still
    // exists.
    releaseHandles();
    if (surface_) SDL_FreeSurface(surface_);
}

bool Texture::replaceSurface(SDL_Surface* surface) {
    std::string error;
    SDL_Surface* rgba = toRgba(surface, &error);
    // Nothing has been touched yet, so a failed conversion leaves the old pixels, handles and
    // version in place.
    if (!rgba) return false;
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_BLEND);
    // Handles made from the old pixels would go on showing them; once dropped, handleFor returns
    // null.
    releaseHandles();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = rgba;
    width_ = rgba->w;
    height_ = rgba->h;
    opaque_ = allOpaque(rgba);
    ++version_;
    return true;
}

bool Texture::reload() {
    // Generated textures (label text) have no file; their owner draws them again.
    if (path_.empty() || path_.front() == '<') return true;
    std::string error;
    SDL_Surface* surface = decodeFile(path_, &error);
    if (!surface) {
        logAt(LogLevel::Error, "Texture: cannot reload %s: %s", path_.c_str(), error.c_str());
        return false;
    }
    return replaceSurface(surface);
}

Color4B Texture::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // Rows are `pitch` bytes apart, which may exceed width * 4: with a pitch of 16, pixel (2, 1)
    // starts at byte 16 + 8 = 24.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// setHandle keeps at most one entry per backend, so the first match is the only one.
void* Texture::handleFor(const TextureBackend* backend) const {
    for (const Handle& h : handles_) {
        if (h.backend == backend) return h.handle;
    }
    return nullptr;
}

void Texture::setHandle(TextureBackend* backend, void* handle) {
    for (Handle& h : handles_) {
        if (h.backend == backend) {
            if (h.handle && h.handle != handle) backend->releaseTextureHandle(*this, h.handle);
            h.handle = handle;
            return;
        }
    }
    handles_.push_back({backend, handle});
}

// Entries hold plain backend pointers, so a closing backend must be removed before it is
// destroyed, or releaseHandles would call into it.
void Texture::forgetHandle(const TextureBackend* backend) {
    handles_.erase(std::remove_if(handles_.begin(), handles_.end(),
                                  [&](const Handle& h) { return h.backend == backend; }),
                   handles_.end());
}

void Texture::releaseHandles() {
    // Swap first: a backend may call forgetHandle while releasing.
    std::vector<Handle> handles;
    handles.swap(handles_);
    for (const Handle& h : handles) {
        if (h.handle) h.backend->releaseTextureHandle(*this, h.handle);
    }
}

}  // namespace engine
