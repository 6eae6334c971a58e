// The test library's hold on purchases for the Java host check: sets the player's
// possessions, opens a purchase panel over the running screen, asks for a product
// through it and reports what the store holds. Built into the test library only.
#include <jni.h>

#include <cstdio>
#include <string>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "GameManager.h"
#include "PassOneGameLayer.h"
#include "PayHelper.h"
#include "PresentGiftLayer.h"
#include "RewardCoinLayer.h"
#include "ScreenLayer.h"
#include "engine/core/director.h"

namespace {

// What the last successful open() put up, kept for the later calls. close() leaves the record as
// it is, so state() finds out from the screen's children whether the panel is still there.
struct Opened {
    engine::Node* screen = nullptr;  // the screen the panel was opened over
    temko::PayPanel* panel = nullptr;
    int tag = 0;
};

Opened& opened() {
    static Opened o;
    return o;
}

// A null from GetStringUTFChars reads as an empty string, which matches none of the kinds in
// open().
std::string toUtf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

}  // namespace

extern "C" {

// Puts the player into a known state before a purchase, so that a later state() shows what the
// purchase changed.
JNIEXPORT void JNICALL Java_org_temko_candy_PayProbe_prepare(JNIEnv*, jclass, jint coins,
                                                             jint diamonds, jint stamina,
                                                             jboolean giftBought) {
    temko::GameManager* gm = temko::GameManager::getInstance();
    gm->setCoin(coins);
    gm->setDiamond(diamonds);
    gm->setActorCurrentSM(stamina);
    gm->setPresentGift(giftBought);
    // Both boosters start at 0 because state() reports only their sum.
    gm->setItemNum(temko::kItemShuazi, 0);
    gm->setItemNum(temko::kItemJiandao, 0);
}

// Builds the panel for the given kind and opens it over the running screen. On a false return
// nothing has been opened and the earlier record still stands.
JNIEXPORT jboolean JNICALL Java_org_temko_candy_PayProbe_open(JNIEnv* env, jclass, jstring kind) {
    const std::string k = toUtf8(env, kind);
    // The panel needs a screen to sit on, so this is checked before one is built.
    engine::Node* screen = temko::ScreenLayer::running();
    if (!screen) return JNI_FALSE;
    engine::Node* container = nullptr;
    int tag = 0;
    if (k == "coin") {
        tag = temko::BuyCoinLayer::kTag, container = temko::BuyCoinLayer::scene(screen, false);
    } else if (k == "diamond") {
        tag = temko::BuyDiamondLayer::kTag,
        container = temko::BuyDiamondLayer::scene(screen, false);
    } else if (k == "gift") {
        tag = temko::PresentGiftLayer::kTag, container = temko::PresentGiftLayer::scene(screen);
    } else if (k == "reward1" || k == "reward2") {
        tag = temko::RewardCoinLayer::kTag;
        // The branch admits just the two reward names, so anything but "reward1" here is "reward2"
        // and passes 2.
        container = temko::RewardCoinLayer::scene(screen, k == "reward1" ? 1 : 2);
    } else if (k == "skip") {
        tag = temko::PassOneGameLayer::kTag, container = temko::PassOneGameLayer::scene(screen, 9);
    }
    // request() hands the panel to the store as a PayPanel, so a container without one is turned
    // down before it is opened.
    auto* panel = dynamic_cast<temko::PayPanel*>(temko::ModalPanel::panelIn(container));
    if (!panel) return JNI_FALSE;
    temko::ModalPanel::open(screen, container, temko::PanelOpening::placed(tag).silent());
    // The tag stored here is the one the panel was opened under; close() and state() look it up by
    // that number.
    opened() = {screen, panel, tag};
    return JNI_TRUE;
}

// Asks on behalf of the recorded panel, so a successful open() has to come first.
JNIEXPORT void JNICALL Java_org_temko_candy_PayProbe_request(JNIEnv* env, jclass, jstring product) {
    temko::PayHelper::getInstance()->buyItem(toUtf8(env, product).c_str(), opened().panel);
}

JNIEXPORT void JNICALL Java_org_temko_candy_PayProbe_close(JNIEnv*, jclass) {
    temko::ModalPanel::close(opened().screen, opened().tag);
}

// Reports possessions, the panel and the request in flight as one line of name=value pairs, at
// most 255 characters long.
JNIEXPORT jstring JNICALL Java_org_temko_candy_PayProbe_state(JNIEnv* env, jclass) {
    temko::GameManager* gm = temko::GameManager::getInstance();
    engine::Node* screen = temko::ScreenLayer::running();
    // The recorded screen is only compared, never dereferenced; the child lookup goes through the
    // running one. The middle test covers the time before any open(), when both pointers can be
    // null and so equal.
    const bool open = screen == opened().screen && screen && screen->getChildByTag(opened().tag);
    char text[256];
    std::snprintf(text, sizeof text,
                  "coins=%d diamonds=%d stamina=%d gift=%d boosters=%d open=%d finished=%d "
                  "waiting=%s",
                  gm->getCoin(), gm->getDiamond(), gm->getActorCurrentSM(), gm->getPresentGift(),
                  gm->getItemNum(temko::kItemShuazi) + gm->getItemNum(temko::kItemJiandao), open,
                  gm->getFinishedLevel(),
                  temko::PayHelper::getInstance()->requestInFlight().c_str());
    return env->NewStringUTF(text);
}

}  // extern "C"
