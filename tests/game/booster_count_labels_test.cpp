// The booster bar's count badges follow the stored counts, whoever changes them (a booster
// used on the board, a purchase in a panel, stored as one group), on the next frame.
#include <algorithm>
#include <string>
#include <vector>

#include "GameManager.h"
#include "engine/core/director.h"
#include "engine/platform/settings_store.h"
#include "engine/ui/label.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

// Texts of every label in the subtree.
void collectTexts(const engine::Node& node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
        out.push_back(label->getString());
    }
    for (const engine::Node* child : node.getChildren()) collectTexts(*child, out);
}

class BoosterCountLabelsTest : public GameLayerTest {
  protected:
    int shown(const std::string& text) const {
        std::vector<std::string> texts;
        collectTexts(*layer_, texts);
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(BoosterCountLabelsTest, BadgesShowEachStoredCountAfterEveryChange) {
    GameManager* gm = GameManager::getInstance();
    gm->setItemNum(1001, 71);
    gm->setItemNum(1002, 72);
    gm->setItemNum(1003, 73);
    ASSERT_TRUE(openStarted(23, stillRows()));
    EXPECT_EQ(shown("71"), 1);
    EXPECT_EQ(shown("72"), 1);
    EXPECT_EQ(shown("73"), 1);

    struct Change {
        int item, count;
        bool grouped;  // written in a transaction, as a purchase is
        const char* badges[3];
    };
    // Back to an earlier count too: the badge must not keep the one in between.
    const Change changes[] = {
        {1002, 64, false, {"71", "64", "73"}}, {1001, 59, true, {"59", "64", "73"}},
        {1002, 72, false, {"59", "72", "73"}}, {1003, 73, false, {"59", "72", "73"}},
        {1003, 12, true, {"59", "72", "12"}},
    };
    engine::SettingsStore& store = engine::Director::getInstance()->settings();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.count);
        if (c.grouped) {
            ASSERT_TRUE(store.transaction([&] { gm->setItemNum(c.item, c.count); }));
        } else {
            gm->setItemNum(c.item, c.count);
        }
        step(kFrame);
        for (const char* badge : c.badges) EXPECT_EQ(shown(badge), 1) << badge;
    }
    EXPECT_EQ(shown("71"), 0);
    EXPECT_EQ(shown("64"), 0);
}

}  // namespace
}  // namespace temko::testing
