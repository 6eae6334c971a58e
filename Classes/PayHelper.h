// Real-money purchases: a panel asks for a product, the bridge remembers the panel,
// sends the name the host knows and later, when the host answers, grants what was
// bought according to the product and the kind of the panel that asked, and closes
// that panel.
//
// The panel is held so that one that has gone can never be reached: a purchase panel
// forgets itself as the current panel when it leaves the screen or is destroyed, so a
// late answer matches no panel and grants nothing. Each request is answered once: a
// second answer for it is ignored. An answer that arrives on another thread is handed
// to the game's thread and run there at the next frame, in arrival order. A grant's
// writes are stored together or not at all.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "ModalPanel.h"
#include "Singleton.h"

namespace temko {

// The kinds of panel that ask for a real-money purchase; the grant depends on it.
enum class PayPanelKind {
    kCoinPanel,     // BuyCoinLayer
    kGiftPanel,     // PresentGiftLayer
    kDiamondPanel,  // BuyDiamondLayer
    kRewardOffer,   // RewardCoinLayer
    kSkipOffer,     // PassOneGameLayer
};

// Base of every panel that asks for a real-money purchase.
class PayPanel : public PanelLayer {
  public:
    virtual PayPanelKind payPanelKind() const = 0;

  protected:
    PayPanel() = default;
    ~PayPanel() override;
    // Leaving the screen (closed, or the scene replaced) ends its part in any purchase.
    void onExit() override;

  private:
    void forgetAsCurrent();
};

class PayHelper : public Singleton<PayHelper> {
  public:
    // What a granted purchase gives (also what the tests compare against).
    struct Grant {
        int coins = 0;
        int diamonds = 0;
        int randomItemCount = 0;  // added to one random booster (brush or scissors)
        bool fillStamina = false;
        bool giftPackBought = false;
        const char* event = nullptr;  // analytics event, or none
        bool matched = false;         // a row of the table: the panel is closed after the grant
    };
    // Stands in for the host's payment helper where there is no Java host (the desktop):
    // receives the name sent to the host.
    using HostRelay = std::function<void(const std::string& aliasName)>;

    // The name the host knows for a requested product (the name itself when it has no alias).
    static std::string aliasName(const std::string& requested);
    // What a success for `product` gives when the current panel is of `kind` (null: none).
    static Grant grantFor(const std::string& product, const PayPanelKind* kind);

    // Starts a purchase: `layer` becomes the current panel, the alias is logged
    // ("aliasName:%s") and sent to the host. The answer comes later; a request the host did
    // not take (no helper class or method, or it threw) ends as a failed one. The same panel
    // asking again for the product it awaits an answer for is refused with a log line (false).
    bool buyItem(const char* name, engine::Node* layer);
    // Grants a successful purchase of `name` for the current panel and closes the panel.
    void buyItem_ok_callBack(const char* name);
    // A failed or cancelled purchase: nothing changes, the panel stays open.
    void buyItem_error_callBack(const char* name);

    // The host's answer to the request in flight, from any thread (the exported call-backs
    // and the desktop relay come here). On the game's thread it runs at once; from another
    // thread, or from inside the request itself, it runs at the next frame. An answer to a
    // request that was already answered, with none in flight, or naming another product
    // than the one in flight (a late answer for an earlier request), is ignored.
    void hostAnswered(bool ok, const std::string& name);
    // Runs the answers handed over from other threads, in arrival order (every frame while
    // a request is in flight).
    void runHandedOver();

    // The alias of the request in flight, or empty when none awaits an answer.
    std::string requestInFlight() const;
    // Replaces the desktop stand-in for the host (null: the Java host, or none).
    void setHostRelay(HostRelay relay) { relay_ = std::move(relay); }
    bool hasHostRelay() const { return static_cast<bool>(relay_); }
    // Forgets the request in flight and anything handed over (a fresh process state for tests).
    void reset();

  private:
    friend class Singleton<PayHelper>;
    PayHelper() = default;
    struct Answer {
        bool ok;
        std::string name;
        std::uint64_t request;
    };
    void answer(const Answer& a);
    bool onGameThread() const;
    void watchHandOver();

    mutable std::mutex mutex_;  // guards the fields below it
    std::deque<Answer> handedOver_;
    std::uint64_t request_ = 0;   // number of the latest request
    bool awaiting_ = false;       // the latest request has not been answered yet
    std::string sent_;            // its alias
    std::thread::id gameThread_;  // where requests are made and grants run
    bool requesting_ = false;     // inside the host call of a request
    HostRelay relay_;
};

}  // namespace temko
