/*
 * Builds level scenes from board files and checks what comes out: a null scene and a logged reason
 * for an unusable file, or a layer whose grid, sprites and geometry fit the file and the level
 * number. Most scenes are built but not run, so their grids are read just as construction leaves
 * them; only the geometry test goes through open(). The fixture collects log lines while a test
 * runs, which is how a refusal is tied to its file.
 */
#include <string>
#include <vector>

#include "GameManager.h"
#include "LevelFile.h"
#include "engine/platform/analytics.h"
#include "engine/platform/log.h"
#include "game/game_layer_harness.h"

namespace temko::testing {
namespace {

class GameLayerLevelTest : public GameLayerTest {
  protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        previous_ = engine::setLogSink(
            [this](engine::LogLevel, const std::string& line) { log_.push_back(line); });
    }
    // The sink writes into log_, so it is taken out before the fixture is destroyed, and ahead of
    // the director's reset so that nothing logged there lands in this test's lines.
    void TearDown() override {
        engine::setLogSink(previous_);
        GameLayerTest::TearDown();
    }
    engine::Scene* sceneFor(int level, const std::string& file) {
        GameLayer::Options options;
        options.levelFile = file;
        options.seedFromClock = false;
        return GameLayer::scene(level, options);
    }
    static std::string fixture(const std::string& name) {
        return std::string(CANDY_FIXTURES) + "/board/" + name;
    }

    engine::LogSink previous_;
    std::vector<std::string> log_;
};

TEST_F(GameLayerLevelTest, UnplayableLevelFilesAreRefusedWithTheFileAndTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // An empty reason is found in any string, so the first two rows only require that some logged
    // line carries the path.
    const Case cases[] = {
        {"missing.tmx", ""},
        {"not_a_map.tmx", ""},
        {"no_title_layer.tmx", "no \"title\" layer"},
        {"no_board_cell.tmx", "no board cell"},
        {"foreign_candy_id.tmx", "candy id 27"},
        {"candy_id_past_the_sheet.tmx", "candy id 53"},
        {"no_place_for_a_move.tmx", "no place for a move"},
        {"tile_outside_the_board.tmx", "outside the 9 x 9 board"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a line about an earlier file cannot satisfy this one. Path and
        // reason must then meet in a single line.
        log_.clear();
        std::string path = fixture(c.file);
        EXPECT_EQ(sceneFor(25, path), nullptr) << c.file;
        bool named = false;
        for (const std::string& line : log_) {
            named = named || (line.find(path) != std::string::npos &&
                              line.find(c.reason) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.file;
    }
    EXPECT_EQ(GameLayer::scene(0, {}), nullptr) << "a level without tables";
}

TEST_F(GameLayerLevelTest, FileWithoutCandyLayerGetsRandomPlainCandiesOnEveryCell) {
    engine::Scene* scene = sceneFor(25, fixture("random_candies.tmx"));
    ASSERT_NE(scene, nullptr);
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 9; ++y) {
            EXPECT_TRUE(board::isPlainCandy(layer->getCandyGrid()[x][y], kTestFirstGid));
        }
    }
    LevelFile file;
    std::string reason;
    // Without a candy layer the reader leaves the grid at its default, so the random candies above
    // come from building the layer. 29 is the first candy id, as in the harness's tileset.
    ASSERT_TRUE(readLevelFile(fixture("random_candies.tmx"), 29, &file, &reason));
    EXPECT_EQ(file.candies, BoardGrid{});
}

TEST_F(GameLayerLevelTest, FirstLevelsForceTheirSpecialsOnlyOnBoardCells) {
    engine::Scene* scene = sceneFor(5, fixture("holes_at_forced_cells.tmx"));
    ASSERT_NE(scene, nullptr);
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    // A hole stays 0 and has no sprite even where this level would force a special; (4, 5) is a
    // board cell and gets its special.
    EXPECT_EQ(layer->getCandyGrid()[2][3], 0) << "no candy in the hole";
    EXPECT_EQ(layer->getCandyGrid()[0][0], 0);
    EXPECT_EQ(layer->getCandySprite(2, 3), nullptr);
    EXPECT_EQ(layer->getCandyGrid()[4][5], kTestFirstGid + 12);

    engine::Scene* full = sceneFor(7, fixture("random_candies.tmx"));
    ASSERT_NE(full, nullptr);
    auto* seven = static_cast<GameLayer*>(full->getChildren().front());
    EXPECT_EQ(seven->getCandyGrid()[2][3], kColourBombGid);
    EXPECT_EQ(seven->getCandyGrid()[4][5], kTestFirstGid + 12);

    // The same file as for level 5, so only the level number explains the plain candy at (4, 5).
    engine::Scene* later = sceneFor(20, fixture("holes_at_forced_cells.tmx"));
    auto* twenty = static_cast<GameLayer*>(later->getChildren().front());
    EXPECT_TRUE(board::isPlainCandy(twenty->getCandyGrid()[4][5], kTestFirstGid));
}

TEST_F(GameLayerLevelTest, SceneTakesTheLevelTablesAndTheBoardGeometry) {
    // Blanking the top and bottom rows leaves seven candies in each column and one empty row at
    // the bottom.
    auto rows = stillRows();
    rows[0] = ".........";
    rows[8] = ".........";
    ASSERT_TRUE(open(21, rows));
    EXPECT_EQ(layer_->getLevelKind(), 2);
    EXPECT_EQ(layer_->getLastCanMoveCount(), 60);
    EXPECT_EQ(layer_->getCurScore(), 0);
    EXPECT_EQ(layer_->getBusyState(), GameLayer::kIdle);
    EXPECT_EQ(layer_->getGeometry().tallestColumn, 7);
    EXPECT_EQ(layer_->getGeometry().emptyBottomRows, 1);
    // The left margin is (480 - 9 x 50) / 2 = 15. The point is the cell's corner, to which
    // centreOf adds half a cell.
    EXPECT_EQ(layer_->getTilePoint(0, 1), (engine::Vec2(15.f, 525.f)));
    EXPECT_EQ(layer_->getCandySprite(0, 0), nullptr);
    ASSERT_NE(layer_->getCandySprite(3, 4), nullptr);
    EXPECT_EQ(layer_->getCandySprite(3, 4)->getPosition(), layer_->getTilePoint(3, 4));
    EXPECT_EQ(gid(3, 4), board_.ids[3][4]);
}

TEST_F(GameLayerLevelTest, EnteringLevelFourTheFirstTimeIsReportedOnce) {
    auto count = [] {
        int n = 0;
        for (const auto& e : engine::Director::getInstance()->analytics().events()) {
            if (e.detail == "valid_user") ++n;
        }
        return n;
    };
    ASSERT_NE(sceneFor(4, fixture("random_candies.tmx")), nullptr);
    // The second scene must find the level already reported, so the count stays at 1.
    ASSERT_NE(sceneFor(4, fixture("random_candies.tmx")), nullptr);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(GameManager::getInstance()->getLevelInfoUMeng(4));
}

}  // namespace
}  // namespace temko::testing
