/*
 * Shows the help pages in a single sprite whose picture is swapped when the page turns. scene
 * fixes the mode, the first page and whether there are arrows before setupViews needs them. page_
 * is the shared state: the arrow callbacks change it, then showPage brings the picture and both
 * arrows into line with it.
 */
#include "HelpLayer.h"

#include <algorithm>

#include "Layout.h"
#include "MusicHelper.h"
#include "engine/core/director.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/sprite.h"

namespace temko {
namespace {

// Each arrow has a picture for when it can turn and one for the end of the pages. The second also
// serves as the pressed picture.
constexpr const char* kLeftOn = "images/help_zuojiantou.png";
constexpr const char* kLeftOff = "images/help_zuojiantou2.png";
constexpr const char* kRightOn = "images/help_youjiantou.png";
constexpr const char* kRightOff = "images/help_youjiantou2.png";

// Design positions before the opening's rise of 330.
constexpr float kPageY = 70.f;
// After the rise of 330 the arrows rest at 480, the page at 400 and the close button at 720.
constexpr float kArrowY = 150.f;
constexpr float kArrowInset = 20.f;
constexpr float kCloseX = 430.f;
constexpr float kCloseY = 390.f;

}  // namespace

engine::Node* HelpLayer::scene(engine::Node* parent, int helpMode, bool singlePage, int firstPage) {
    return buildScene<HelpLayer>(parent, kTag, [&](HelpLayer& panel) {
        panel.helpMode_ = helpMode;
        panel.singlePage_ = singlePage;
        // A first page of 0 becomes 1 and one of 5 becomes 2, so the help always opens on a page
        // within its range.
        panel.page_ = std::clamp(firstPage, 1, kPageCount);
    });
}

std::string HelpLayer::pagePicture(int page) {
    return "images/help_" + std::to_string(page) + ".png";
}

unsigned HelpLayer::blocksFor(int helpMode) {
    // The values are bit flags joined with |. A mode other than 1 adds nothing to the two menus.
    return kBlocksMenu | kBlocksSecondMenu | (helpMode == 1 ? kBlocksMapNodes : kBlocksNothing);
}

bool HelpLayer::setupViews() {
    Layout layout(this);
    scaleX_ = layout.sx();
    scaleY_ = layout.sy();
    pageSprite_ =
        layout.require(layout.picture(pagePicture(page_), {.x = kDesignWidth / 2, .y = kPageY}));
    close_ = layout.require(layout.button("images/gb.png", "images/gb.png",
                                          [this](engine::Ref* s) { menuCloseCallback(s); },
                                          {.x = kCloseX, .y = kCloseY}));
    std::vector<engine::MenuItem*> items{close_};
    // The page sprite is needed for its width. Without it the arrows have no place, and their
    // members stay null.
    if (!singlePage_ && pageSprite_) {
        // The arrows sit just inside the page's left and right edges (all pages share a width).
        const float halfPage = pageSprite_->getContentSize().width / 2;
        // With a page 400 wide, halfPage is 200 and the arrow's centre lies 180 left of the
        // middle.
        left_ = layout.require(
            layout.button(kLeftOn, kLeftOff, [this](engine::Ref* s) { menuTurnLeftCallback(s); },
                          {.x = kDesignWidth / 2 - halfPage + kArrowInset, .y = kArrowY}));
        right_ = layout.require(
            layout.button(kRightOn, kRightOff, [this](engine::Ref* s) { menuTurnRightCallback(s); },
                          {.x = kDesignWidth / 2 + halfPage - kArrowInset, .y = kArrowY}));
        items.push_back(left_);
        items.push_back(right_);
    }
    layout.menu(items, 1, ModalPanel::kMenuTag);
    if (!layout.ok("Classes/HelpLayer")) return false;
    // Both arrows were built with their live pictures, so this call is needed to grey out the one
    // that has no page to turn to.
    showPage();
    return true;
}

void HelpLayer::showPage() {
    if (pageSprite_) pageSprite_->setTexture(pagePicture(page_));
    if (left_) {
        // The enabled state and the picture change together. On page 1 of 2 the left arrow is off
        // and the right one on; on page 2 it is the other way round.
        left_->setEnabled(page_ > 1);
        left_->setNormalImage(std::string(page_ > 1 ? kLeftOn : kLeftOff));
    }
    if (right_) {
        right_->setEnabled(page_ < kPageCount);
        right_->setNormalImage(std::string(page_ < kPageCount ? kRightOn : kRightOff));
    }
}

void HelpLayer::menuTurnRightCallback(engine::Ref*) {
    // The callback is public, so the limit is kept here too and not only by the disabled arrow.
    if (page_ >= kPageCount) return;
    ++page_;
    showPage();
}

void HelpLayer::menuTurnLeftCallback(engine::Ref*) {
    if (page_ <= 1) return;
    --page_;
    showPage();
}

void HelpLayer::menuCloseCallback(engine::Ref*) {
    MusicHelper::getInstance()->playEffect(kEffectClick);
    // Comes last, so no member is used after the panel has been closed.
    closeCallBack();
}

}  // namespace temko
