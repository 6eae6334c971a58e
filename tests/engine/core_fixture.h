// Shared set-up for the engine core tests: a fresh director with a running scene.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/node.h"

namespace coretest {

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
    }
    void TearDown() override { engine::Director::resetInstance(); }

    // A plain node already in the running scene.
    engine::Node* addNode(engine::Vec2 position = {}) {
        engine::Node* n = engine::Node::create();
        n->setPosition(position);
        scene->addChild(n);
        return n;
    }
    void step(float dt) { director->step(dt); }

    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
};

}  // namespace coretest
