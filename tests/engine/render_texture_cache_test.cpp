/*
 * Checks the texture cache through the director of the shared fixture: one texture per file,
 * failed loads, pictures decoded ahead, loads delivered by callback, and reloading and forgetting.
 * The tests use pictures under the fixture's resource root, or write their own there, ask the
 * cache for them by relative or absolute path, and read back pixels, counters and the captured
 * log. Work done in the background shows no result until the test thread takes it: by addImage
 * after prefetch, or by deliverLoaded, waitForAsyncLoads or a director step after addImageAsync.
 */
#include <fstream>

#include "engine/assets/texture_cache.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "render_fixture.h"

using engine::Color4B;
using engine::Texture;
using engine::TextureCache;

namespace {

class TextureCacheTest : public rendertest::RenderTest {
  protected:
    TextureCache& cache() { return director->textureCache(); }
    // Makes a file that exists but cannot be decoded, which must be reported differently from a
    // missing one. The stream is a temporary, so it is flushed and closed when the statement ends
    // and the cache can read the file at once.
    void writeGarbage(const std::string& relative) {
        std::ofstream(root + "/" + relative) << "this is not a picture";
    }
};

TEST_F(TextureCacheTest, LoadsOncePerFileAndKeepsPixels) {
    Texture* a = cache().addImage("images/red.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width(), 10);
    EXPECT_EQ(a->height(), 10);
    EXPECT_EQ(a->pixel(3, 3), (Color4B{255, 0, 0, 255}));
    // The same file by relative and absolute path is one texture.
    EXPECT_EQ(cache().addImage(root + "/images/red.png"), a);
    EXPECT_EQ(cache().getTextureForKey("images/red.png"), a);
    EXPECT_EQ(cache().textureCount(), 1u);
    // Cached textures outlive the frame's release pool.
    director->releasePool().drain();
    // The cache needs a reference of its own for this, as the drain gives up the pool's. Pixel (9,
    // 9) is the last of the 10 by 10 picture.
    EXPECT_EQ(cache().getTextureForKey("images/red.png"), a);
    EXPECT_EQ(a->pixel(9, 9), (Color4B{255, 0, 0, 255}));
}

TEST_F(TextureCacheTest, UnreadablePicturesAreLoggedOncePerFileAndGiveNull) {
    writeGarbage("images/broken.png");
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c :
         {Case{"images/missing.png", "no such file"}, Case{"images/broken.png", "cannot decode"}}) {
        SCOPED_TRACE(c.file);
        logs.clear();
        EXPECT_EQ(cache().addImage(c.file), nullptr);
        EXPECT_EQ(cache().addImage(c.file), nullptr);
        EXPECT_EQ(engine::Sprite::create(c.file), nullptr);
        // Three requests, two direct and one through a sprite, leave one line, so the cache has to
        // remember failures as well as textures.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(c.file), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(c.reason), std::string::npos) << logs[0];
    }
    EXPECT_EQ(cache().textureCount(), 0u);
}

TEST_F(TextureCacheTest, PrefetchedPicturesAreTakenByAddImageAsIfDecodedThere) {
    writeGarbage("images/broken.png");
    rendertest::writePicture(root + "/images/big.png", 300, 200, {1, 2, 3, 255});
    Texture* red = cache().addImage("images/red.png");
    ASSERT_NE(red, nullptr);
    // Cached, repeated (by another spelling) and empty names start nothing.
    cache().prefetch({"images/big.png", "images/red.png", "images/blue.png", "images/missing.png",
                      "images/broken.png", root + "/images/big.png", ""});
    // Seven names start four decodes: big, blue, missing and broken. Red is already cached, the
    // absolute path repeats big, and the empty name is skipped. Files that will fail count too,
    // and no texture is made yet, so textureCount stays at 1.
    EXPECT_EQ(cache().prefetchedCount(), 4u);
    EXPECT_EQ(cache().textureCount(), 1u);
    // Failures of prefetched files must be logged when addImage takes them, not before: a line
    // written during the prefetch could be wiped here and be missing from the two counted below.
    logs.clear();

    struct Case {
        const char* file;
        int width;
        int height;
        Color4B pixel;
    };
    for (const Case& c : {Case{"images/big.png", 300, 200, {1, 2, 3, 255}},
                          Case{"images/blue.png", 8, 4, {0, 0, 255, 255}}}) {
        SCOPED_TRACE(c.file);
        Texture* texture = cache().addImage(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), c.width);
        EXPECT_EQ(texture->height(), c.height);
        // The far corner, (299, 199) for the big picture, shows that the pixels arrived right to
        // the end.
        EXPECT_EQ(texture->pixel(c.width - 1, c.height - 1), c.pixel);
        EXPECT_EQ(cache().addImage(root + "/" + c.file), texture);
    }
    EXPECT_EQ(cache().addImage("images/red.png"), red);
    for (const char* bad : {"images/missing.png", "images/broken.png"}) {
        EXPECT_EQ(cache().addImage(bad), nullptr) << bad;
        EXPECT_EQ(cache().addImage(bad), nullptr) << bad;
    }
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("missing.png: no such file"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("broken.png: cannot decode"), std::string::npos) << logs[1];
    // Failed entries are used up like good ones, so none of the four is left. The three textures
    // are red, big and blue.
    EXPECT_EQ(cache().prefetchedCount(), 0u);
    EXPECT_EQ(cache().textureCount(), 3u);

    // A cache that goes away with pictures nobody took waits for their decodes and frees them.
    {
        // The destructor runs at the closing brace, perhaps in the middle of a decode. No
        // expectation follows it, so trouble would show as a hang or a crash.
        TextureCache own;
        own.prefetch({root + "/images/big.png", root + "/images/green.png"});
        EXPECT_EQ(own.prefetchedCount(), 2u);
    }
}

TEST_F(TextureCacheTest, AsyncCallbacksArriveOnDeliveryInRequestOrder) {
    // A big picture first, so the worker is still busy when the small ones could be ready.
    rendertest::writePicture(root + "/images/big.png", 1024, 1024, {1, 2, 3, 255});
    cache().addImage("images/blue.png");  // already cached when asked for below
    std::vector<std::string> order;
    // The name is captured by value because record has returned long before the callback runs. The
    // list is captured by reference and has to outlive the last delivery. A texture is noted with
    // its width, as in "red:10", a failure as "missing:null".
    auto record = [&](const char* name) {
        return [&order, name](Texture* t) {
            order.push_back(std::string(name) + (t ? ":" + std::to_string(t->width()) : ":null"));
        };
    };
    cache().addImageAsync("images/big.png", record("big"));
    cache().addImageAsync("images/red.png", record("red"));
    cache().addImageAsync("images/blue.png", record("blue"));
    cache().addImageAsync("images/missing.png", record("missing"));
    cache().addImageAsync("images/red.png", record("red-again"));
    // Nothing is delivered outside deliverLoaded, not even the cached picture.
    EXPECT_TRUE(order.empty());
    // Requests are counted, not files: the cached blue and the second red have their own places in
    // the queue.
    EXPECT_EQ(cache().pendingAsyncLoads(), 5u);
    // Deliver as a running game would, frame after frame; order must hold whatever is ready.
    while (cache().pendingAsyncLoads() > 0) cache().deliverLoaded();
    EXPECT_EQ(order, (std::vector<std::string>{"big:1024", "red:10", "blue:8", "missing:null",
                                               "red-again:10"}));
    EXPECT_EQ(cache().getTextureForKey("images/red.png")->width(), 10);
    EXPECT_EQ(logsContaining("images/missing.png"), 1);
}

TEST_F(TextureCacheTest, CallbacksMayAskForMorePictures) {
    std::vector<std::string> order;
    // This callback asks for another picture while the cache is still delivering, so the queue
    // grows during the delivery. The wait may return only when the follow-up has arrived as well.
    cache().addImageAsync("images/red.png", [&](Texture*) {
        order.push_back("red");
        cache().addImageAsync("images/green.png",
                              [&](Texture* t) { order.push_back(t ? "green" : "green:null"); });
    });
    cache().waitForAsyncLoads();
    EXPECT_EQ(order, (std::vector<std::string>{"red", "green"}));
    EXPECT_EQ(cache().pendingAsyncLoads(), 0u);
}

TEST_F(TextureCacheTest, DirectorStepDeliversFinishedLoads) {
    Texture* got = nullptr;
    // Nothing but step is called after this, so the director itself has to run the delivery.
    cache().addImageAsync("images/green.png", [&](Texture* t) { got = t; });
    // The worker needs real time; the bound only keeps a broken delivery from hanging the suite.
    for (long i = 0; !got && i < 50'000'000; ++i) director->step(1.f / 60.f);
    EXPECT_EQ(got, cache().getTextureForKey("images/green.png"));
}

TEST_F(TextureCacheTest, ReloadReadsChangedFilesAndRemoveForgets) {
    Texture* t = cache().addImage("images/red.png");
    ASSERT_NE(t, nullptr);
    // This reference keeps the texture usable after removeAll has made the cache let go of it; the
    // release at the end pairs with it.
    t->retain();
    unsigned version = t->version();
    // The size stays the same and only the colour changes. The reload must fill the same object,
    // so that whoever holds the pointer sees blue without asking the cache again, and a higher
    // version tells them of the change.
    rendertest::writePicture(root + "/images/red.png", 10, 10, {0, 0, 255, 255});
    cache().reloadAllTextures();
    EXPECT_EQ(t->pixel(0, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_GT(t->version(), version);
    // A file that vanished keeps the old pixels and says so.
    std::filesystem::remove(root + "/images/red.png");
    cache().reloadAllTextures();
    EXPECT_EQ(t->pixel(0, 0), (Color4B{0, 0, 255, 255}));
    EXPECT_EQ(logsContaining("cannot reload"), 1);

    cache().removeAll();
    EXPECT_EQ(cache().getTextureForKey("images/red.png"), nullptr);
    EXPECT_EQ(t->width(), 10);  // a texture still in use lives on
    t->release();
}

}  // namespace
