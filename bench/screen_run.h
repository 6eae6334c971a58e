// A fresh director for a screen benchmark: the built pictures, a memory settings store,
// silent logs and a software renderer drawing a 480 x 800 frame in memory. Put back as it
// was when the run goes.
#pragma once

#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/offscreen_renderer.h"

struct ScreenRun {
    std::unique_ptr<engine::OffscreenRenderer> renderer;

    ScreenRun() {
        engine::Director::resetInstance();
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        engine::Director* d = engine::Director::getInstance();
        d->setFrameSize({480.f, 800.f});
        d->setResourceRoot(CANDY_RESOURCES);
        d->setSettings(std::make_unique<engine::MemorySettingsStore>());
        renderer = engine::OffscreenRenderer::create(engine::Size(480.f, 800.f));
        d->setRenderer(renderer.get());
    }
    ~ScreenRun() {
        engine::Director::resetInstance();
        engine::setLogSink(nullptr);
    }
    ScreenRun(const ScreenRun&) = delete;
    ScreenRun& operator=(const ScreenRun&) = delete;
};
