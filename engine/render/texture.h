// A decoded picture kept in memory as 32-bit RGBA pixels. Renderers that draw on
// a GPU upload it lazily and keep their handle on the texture, so one picture
// shared by many sprites is uploaded once per renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/types.h"

struct SDL_Surface;

namespace engine {

class Texture;

// A renderer that keeps per-texture handles (for example uploaded GPU textures).
class TextureBackend {
  public:
    virtual ~TextureBackend() = default;
    // The texture is going away or its pixels changed: free the handle made for it.
    virtual void releaseTextureHandle(Texture& texture, void* handle) = 0;
};

class Texture : public Ref {
  public:
    // Adopts a surface (converted to RGBA32 if needed); `name` identifies it in logs and dumps.
    static Texture* createWithSurface(SDL_Surface* surface, const std::string& name);
    // Decodes a file into an RGBA32 surface; null with `error` set. Safe on any thread.
    static SDL_Surface* decodeFile(const std::string& path, std::string* error);
    // SDL sets up its picture decoders, and works out the processor's features (which choose
    // its pixel and sound converters), on first use and without a lock: a thread reading
    // those features while another works them out finds no SSE2 and, on x86-64, no sound
    // converter at all for the rest of the run. Call this on one thread before others start.
    static void prepareForThreads();
    // Converts (and frees) any surface into RGBA32; null with `error` set.
    static SDL_Surface* toRgba(SDL_Surface* surface, std::string* error);

    // Takes over `surface` (converted to RGBA32) as the pixels of the picture named `path`.
    bool init(SDL_Surface* surface, const std::string& path);

    // Size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The whole picture as a texture rectangle (0, 0, width, height).
    Rect bounds() const {
        return Rect(0.f, 0.f, static_cast<float>(width_), static_cast<float>(height_));
    }
    // The file it was read from (or the name given to a generated texture).
    const std::string& path() const { return path_; }
    // The pixels; owned by the texture.
    SDL_Surface* surface() const { return surface_; }
    // True when every pixel is fully opaque (pictures without transparency, such as JPEGs).
    bool isOpaque() const { return opaque_; }
    // Counts pixel changes, so caches built from the pixels can tell they are stale.
    unsigned version() const { return version_; }
    // Colour of one pixel (x right, y down from the top left); transparent black outside.
    Color4B pixel(int x, int y) const;

    // Decodes the file again; false (keeping the old pixels) after a log line if it fails.
    bool reload();
    // Replaces the pixels with `surface` (taken over, converted to RGBA32).
    bool replaceSurface(SDL_Surface* surface);

    // The handle a backend made for this texture, or null.
    void* handleFor(const TextureBackend* backend) const;
    void setHandle(TextureBackend* backend, void* handle);
    // Forgets the backend's handle without asking it to free it (the backend is closing).
    void forgetHandle(const TextureBackend* backend);

  protected:
    template <class T, class... Args>
    friend T* createObject(Args&&... args);
    Texture() = default;
    ~Texture() override;

  private:
    void releaseHandles();

    struct Handle {
        TextureBackend* backend;
        void* handle;
    };
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    unsigned version_ = 0;
    bool opaque_ = false;
    std::string path_;
    std::vector<Handle> handles_;
};

}  // namespace engine
