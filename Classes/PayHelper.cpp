#include "PayHelper.h"

#include <cstdio>

#include "GameManager.h"
#include "MMGame.h"
#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/platform/log.h"
#include "engine/platform/mob_click.h"

namespace temko {
namespace {

constexpr const char* kHandOverKey = "PayHelper.handOver";

// Requested names the host knows under another name.
struct Alias {
    const char* requested;
    const char* sent;
};
constexpr Alias kAliases[] = {
    {"PresentGift", "BuyCoin"},
    {"RewardCoin_Type1", "PassOneGameLayer"},
    {"RewardCoin_Type2", "BuyDiamond_1"},
};

// What each product gives, by the kind of panel that asked for it.
struct GrantRow {
    const char* product;
    PayPanelKind kind;
    PayHelper::Grant grant;
};
const GrantRow kGrants[] = {
    {"BuyCoin", PayPanelKind::kCoinPanel, {.coins = 42, .event = "jin_bi_gou_mai_user"}},
    {"BuyCoin",
     PayPanelKind::kGiftPanel,
     {.coins = 372, .diamonds = 30, .fillStamina = true, .giftPackBought = true}},
    {"BuyDiamond_1", PayPanelKind::kDiamondPanel, {.diamonds = 30}},
    {"BuyDiamond_1",
     PayPanelKind::kRewardOffer,
     {.coins = 50, .randomItemCount = 5, .event = "san_xing_chao_user"}},
    {"BuyDiamond_2", PayPanelKind::kDiamondPanel, {.coins = 50, .diamonds = 50}},
    {"BuyDiamond_3", PayPanelKind::kDiamondPanel, {.coins = 100, .diamonds = 90}},
    {"BuyDiamond_4", PayPanelKind::kDiamondPanel, {.coins = 200, .diamonds = 300}},
    {"PassOneGameLayer", PayPanelKind::kSkipOffer, {.event = "zhi_jie_tong_guan_user"}},
    {"PassOneGameLayer",
     PayPanelKind::kRewardOffer,
     {.coins = 15, .randomItemCount = 2, .event = "san_xing_chao_user"}},
};

}  // namespace

// --- the purchase panels ---

PayPanel::~PayPanel() { forgetAsCurrent(); }

void PayPanel::onExit() {
    forgetAsCurrent();
    PanelLayer::onExit();
}

void PayPanel::forgetAsCurrent() {
    GameManager* gm = GameManager::getInstance();
    if (gm->getCurLayer() == this) gm->setCurLayer(nullptr);
}

// --- the table ---

std::string PayHelper::aliasName(const std::string& requested) {
    for (const Alias& a : kAliases) {
        if (requested == a.requested) return a.sent;
    }
    return requested;
}

PayHelper::Grant PayHelper::grantFor(const std::string& product, const PayPanelKind* kind) {
    if (!kind) return {};
    for (const GrantRow& row : kGrants) {
        if (product == row.product && *kind == row.kind) {
            Grant g = row.grant;
            g.matched = true;
            return g;
        }
    }
    return {};
}

// --- a request ---

bool PayHelper::buyItem(const char* name, engine::Node* layer) {
    // Only a purchase panel forgets itself when it goes, so only one can be remembered.
    auto* panel = dynamic_cast<PayPanel*>(layer);
    if (layer && !panel) {
        engine::logAt(engine::LogLevel::Warning,
                      "PayHelper: %s asked by a panel that cannot receive purchases",
                      name ? name : "(null)");
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", name ? name : "");
    const std::string alias = aliasName(buffer);
    // A second press of the same buy button before the host has answered (a double tap)
    // would put a second payment in front of the player for one grant.
    if (panel && GameManager::getInstance()->getCurLayer() == panel && requestInFlight() == alias) {
        engine::logAt(engine::LogLevel::Warning,
                      "PayHelper: %s is awaiting the host's answer; not asked again",
                      alias.c_str());
        return false;
    }
    GameManager::getInstance()->setCurLayer(panel);
    engine::log("aliasName:%s", alias.c_str());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++request_;
        awaiting_ = true;
        sent_ = alias;
        gameThread_ = std::this_thread::get_id();
        requesting_ = true;
    }
    watchHandOver();
    bool sent = true;
    if (relay_) {
        relay_(alias);
    } else {
        sent = showBuyItemActivity(alias.c_str());
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requesting_ = false;
    }
    // No answer can come for a request the host never took: it ends as a failed purchase,
    // or the panel would refuse every later press as awaiting one.
    if (!sent) hostAnswered(false, alias);
    return true;
}

void PayHelper::watchHandOver() {
    engine::Director::getInstance()->scheduler().schedule(
        nullptr, kHandOverKey, [this](float) { runHandedOver(); }, 0.f,
        engine::Scheduler::kRepeatForever, 0.f, false);
}

std::string PayHelper::requestInFlight() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return awaiting_ ? sent_ : std::string();
}

void PayHelper::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    handedOver_.clear();
    awaiting_ = false;
    sent_.clear();
    requesting_ = false;
    ++request_;
}

// --- answers ---

void PayHelper::hostAnswered(bool ok, const std::string& name) {
    Answer a{ok, name, 0};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        a.request = request_;
        // Run now only on the game's thread, outside the request, with nothing waiting
        // before it; anything else waits for the next frame so the order is kept.
        const bool now =
            std::this_thread::get_id() == gameThread_ && !requesting_ && handedOver_.empty();
        if (!now) {
            handedOver_.push_back(std::move(a));
            return;
        }
    }
    answer(a);
}

void PayHelper::runHandedOver() {
    for (;;) {
        Answer a;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (handedOver_.empty()) {
                if (!awaiting_) {
                    engine::Director::getInstance()->scheduler().unschedule(nullptr, kHandOverKey);
                }
                return;
            }
            a = std::move(handedOver_.front());
            handedOver_.pop_front();
        }
        answer(a);
    }
}

void PayHelper::answer(const Answer& a) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (a.request != request_ || !awaiting_) {
            engine::logAt(engine::LogLevel::Warning,
                          "PayHelper: %s answer for %s ignored: no purchase awaits it",
                          a.ok ? "success" : "error", a.name.c_str());
            return;
        }
        // A late answer for an earlier request (its panel closed while the host's dialog
        // ran) must not end the one awaited now, or that one's payment would find no
        // request when it comes and never be granted.
        if (a.name != sent_) {
            engine::logAt(engine::LogLevel::Warning,
                          "PayHelper: %s answer for %s ignored: the purchase awaited is %s",
                          a.ok ? "success" : "error", a.name.c_str(), sent_.c_str());
            return;
        }
        awaiting_ = false;
    }
    if (a.ok) {
        buyItem_ok_callBack(a.name.c_str());
    } else {
        buyItem_error_callBack(a.name.c_str());
    }
}

void PayHelper::buyItem_error_callBack(const char* name) {
    engine::log("PayHelper: purchase of %s failed or was cancelled", name ? name : "(null)");
}

void PayHelper::buyItem_ok_callBack(const char* name) {
    const std::string product = name ? name : "";
    GameManager* gm = GameManager::getInstance();
    auto* panel = dynamic_cast<PayPanel*>(gm->getCurLayer());
    PayPanelKind kind{};
    if (panel) kind = panel->payPanelKind();
    const Grant g = grantFor(product, panel ? &kind : nullptr);
    if (!g.matched) {
        engine::logAt(engine::LogLevel::Warning, "PayHelper: %s grants nothing %s", product.c_str(),
                      panel ? "to this panel" : "(its panel has gone)");
        return;
    }
    const bool stored = gm->writeTogether([&] {
        if (g.coins) gm->setCoin(gm->getCoin() + g.coins);
        if (g.diamonds) gm->setDiamond(gm->getDiamond() + g.diamonds);
        if (g.randomItemCount) {
            const int item = gm->getRandomItem();
            gm->setItemNum(item, gm->getItemNum(item) + g.randomItemCount);
        }
        if (g.fillStamina) gm->setActorCurrentSM(GameManager::kFullStamina);
        if (g.giftPackBought) gm->setPresentGift(true);
    });
    if (!stored) {
        engine::logAt(engine::LogLevel::Error,
                      "PayHelper: the grant of %s could not be stored; the panel stays open",
                      product.c_str());
        return;
    }
    if (g.event) engine::MobClickCpp::event(g.event);
    panel->closeCallBack();
}

}  // namespace temko
