#include "desktop/pay_relay.h"

#include "DesignFrame.h"
#include "Layout.h"
#include "PayHelper.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/log.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"

namespace desktop {
namespace {

constexpr int kConfirmTag = 99001;
constexpr int kConfirmZ = 10000;
constexpr const char* kAnswerKey = "desktop.payAnswer";

// The host's answer, delivered the way its call-back arrives: to PayHelper, later.
void deliver(bool ok, const std::string& product) {
    engine::log("nativeString%s:", product.c_str());
    temko::PayHelper::getInstance()->hostAnswered(ok, product);
}

// The confirmation over everything: it takes every touch that misses its two buttons.
class PayConfirmation : public engine::Layer {
  public:
    bool init() override {
        if (!engine::Layer::init()) return false;
        setTouchPriority(-1000);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override { return true; }

    bool build(const std::string& product) {
        temko::Layout layout(this);
        const float cx = temko::kDesignWidth / 2, cy = temko::kDesignHeight / 2;
        layout.picture("images/ext_shade.png",
                       {.x = cx, .y = cy, .scaleX = 30.f, .scaleY = 150.f, .z = -1});
        layout.require(layout.picture("images/uibg5.png", {.x = cx, .y = cy}));
        layout.label("支付 " + product + " ?", "Arial", 30, {.x = cx, .y = cy + 40.f, .z = 1},
                     {120, 52, 24});
        layout.label("desktop payment", "Arial", 18, {.x = cx, .y = cy, .z = 1}, {150, 110, 80});
        auto* ok = layout.button("images/an_qd.png", "images/an_qd2.png",
                                 [product](engine::Ref*) { answer(true, product); },
                                 {.x = cx, .y = cy - 80.f});
        auto* cancel = layout.button("images/gb.png", "images/gb.png",
                                     [product](engine::Ref*) { answer(false, product); },
                                     {.x = cx + 180.f, .y = cy + 130.f});
        engine::Menu* menu = layout.menu({ok, cancel}, 2, 1);
        if (menu) menu->setTouchPriority(-1001);
        return layout.ok() && ok && cancel;
    }

    static void answer(bool ok, const std::string& product) {
        dismiss();
        deliver(ok, product);
    }

    static bool dismiss() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        engine::Node* shown = scene ? scene->getChildByTag(kConfirmTag) : nullptr;
        if (!shown) return false;
        shown->retain();
        shown->autorelease();
        scene->removeChild(shown, true);
        return true;
    }
};

void ask(const std::string& product) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    PayConfirmation::dismiss();
    auto* confirmation = engine::createObject<PayConfirmation>();
    if (!scene || !confirmation || !confirmation->build(product)) {
        engine::logAt(engine::LogLevel::Error, "desktop pay: cannot show the confirmation for %s",
                      product.c_str());
        return;
    }
    scene->addChild(confirmation, kConfirmZ, kConfirmTag);
}

}  // namespace

bool parsePayMode(const std::string& text, PayMode& mode) {
    if (text == "ok") {
        mode = PayMode::Ok;
    } else if (text == "error") {
        mode = PayMode::Error;
    } else if (text == "ask") {
        mode = PayMode::Ask;
    } else {
        return false;
    }
    return true;
}

void installPayRelay(PayMode mode) {
    temko::PayHelper::getInstance()->setHostRelay([mode](const std::string& product) {
        if (mode == PayMode::Ask) {
            ask(product);
            return;
        }
        // The host answers once its dialog has ended: at the next frame.
        engine::Director::getInstance()->scheduler().scheduleOnce(
            nullptr, kAnswerKey,
            [product, ok = mode == PayMode::Ok](float) { deliver(ok, product); }, 0.f, false);
    });
}

bool cancelPayConfirmation() {
    const std::string waiting = temko::PayHelper::getInstance()->requestInFlight();
    if (!PayConfirmation::dismiss()) return false;
    deliver(false, waiting);
    return true;
}

bool answerPurchase(bool ok, std::string& error) {
    const std::string waiting = temko::PayHelper::getInstance()->requestInFlight();
    if (waiting.empty()) {
        error = "pay: no purchase is waiting for an answer";
        return false;
    }
    PayConfirmation::dismiss();
    deliver(ok, waiting);
    return true;
}

}  // namespace desktop
