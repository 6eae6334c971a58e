// The whole game killed at random moments: a session of purchases answered "pay ok",
// won and lost levels, a continued level, stamina refills and lottery draws, each played
// through the game's own screens and panels on one settings file, in a child process
// that is killed with SIGKILL over and over and started again from what it left.
//
// The same session is first played once without a kill, keeping the file's whole table
// at every point where the game stored something. After each kill:
// - the file passes SQLite's integrity check and the game opens it as it is;
// - the table is exactly one of those points, and never one from before the last action
//   the child reported as done (a value once stored is never lost);
// - what the game reads back through GameManager is what the table holds;
// and, from the uninterrupted run, every grant, spend and level result is stored in one
// step: no point exists where a purchase, a prize, a refill or a result is half there.
//
// CANDY_KILLS asks for more kills than the suite's (scripts/kill-test).
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BuyCoinLayer.h"
#include "BuyDiamondLayer.h"
#include "BuyItemLayer.h"
#include "BuySMLayer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GamePassErrorLayer.h"
#include "LevelTables.h"
#include "LotteryRules.h"
#include "MapLayer.h"
#include "ModalPanel.h"
#include "PaiDuiLayer.h"
#include "PayHelper.h"
#include "PresentGiftLayer.h"
#include "ScreenLayer.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/director.h"
#include "engine/platform/audio.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item.h"
#include "game/board_text.h"
#include "game/continue_steps.h"
#include "game/game_layer_harness.h"
#include "game/game_test_fixture.h"

namespace temko {
namespace {

constexpr int kSteps = 36;  // six rounds of the six actions
constexpr int kDefaultKills = 200;
constexpr float kFrame = 1.f / 60.f;
constexpr int64_t kStart = 1387936800;  // 2013-12-25 10:00:00 at UTC+8

// The actions of the session, in turn.
enum Action { kBuy, kWin, kRefill, kLose, kDraw, kContinue, kActionCount };
Action actionOf(int step) { return static_cast<Action>(step % kActionCount); }
int levelOf(int step) { return step / kActionCount % 8 + 1; }

// --- the settings file as a table ---

struct Row {
    int kind = 0;
    std::string value;
    bool operator==(const Row&) const = default;
};
using Table = std::map<std::string, Row>;

std::optional<Table> readTable(const std::string& path) {
    if (!std::filesystem::exists(path)) return Table{};
    sqlite3* db = nullptr;
    std::optional<Table> table;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &select, nullptr) ==
            SQLITE_OK) {
            table.emplace();
            while (sqlite3_step(select) == SQLITE_ROW) {
                const auto* text = sqlite3_column_text(select, 2);
                (*table)[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] = {
                    sqlite3_column_int(select, 1), text ? reinterpret_cast<const char*>(text) : ""};
            }
        } else if (std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos) {
            table.emplace();  // killed before the table was made
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return table;
}

// Puts `table` back as the file's whole content (the test's doing, not the game's).
bool writeTable(const std::string& path, const Table& table) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN; DELETE FROM settings;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)",
                                  -1, &insert, nullptr) == SQLITE_OK;
    for (auto it = table.begin(); ok && it != table.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, it->second.kind);
        if (it->second.kind == 2)
            sqlite3_bind_text(insert, 3, it->second.value.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(insert, 3, std::stoll(it->second.value));
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

int number(const Table& t, const std::string& key, int absent = 0) {
    auto it = t.find(key);
    return it == t.end() || it->second.kind == 2 ? absent : std::stoi(it->second.value);
}

std::string differences(const Table& a, const Table& b) {
    std::string out;
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : a) keys[k] = true;
    for (const auto& [k, v] : b) keys[k] = true;
    for (const auto& [k, unused] : keys) {
        auto x = a.find(k), y = b.find(k);
        const std::string before = x == a.end() ? "-" : x->second.value;
        const std::string after = y == b.end() ? "-" : y->second.value;
        if (before != after) out += " " + k + ":" + before + "->" + after;
    }
    return out.empty() ? " (none)" : out;
}

// --- the game, as the session plays it ---

engine::Director* director() { return engine::Director::getInstance(); }
GameManager& gm() { return *GameManager::getInstance(); }

using testing::integrityOf;
using testing::step;
using testing::stepUntil;

engine::NullRenderer renderer;

// A fresh process state on the file at the moment of `step`; false when the file cannot
// be opened as it is.
bool startGame(const std::string& path, int stepNumber,
               engine::SettingsStore::WriteObserver watch) {
    engine::Director::resetInstance();
    engine::Director* d = director();
    d->setFrameSize({480.f, 800.f});
    d->setResourceRoot(CANDY_RESOURCES);
    d->setRenderer(&renderer);
    d->setAudio(std::make_unique<engine::SilentAudioEngine>());
    auto clock = std::make_unique<engine::ManualClock>(kStart + stepNumber * 7 * 3600);
    clock->setUtcOffset(8 * 3600);
    d->setClock(std::move(clock));
    d->random().srand48(stepNumber + 1);
    auto store = engine::SqliteSettingsStore::open(path);
    if (!store || !store->movedAsideTo().empty()) return false;
    store->setWriteObserver(std::move(watch));
    d->setSettings(std::move(store));
    PayHelper::getInstance()->reset();
    PayHelper::getInstance()->setHostRelay([](const std::string&) {});
    return true;
}

// The host says "pay ok" to the purchase waiting for an answer, as a script's `pay ok`.
void payOk() {
    const std::string waiting = PayHelper::getInstance()->requestInFlight();
    if (!waiting.empty()) PayHelper::getInstance()->hostAnswered(true, waiting);
    step(0.5f);
}

// A screen with a menu for the purchase panels to switch off, as the map's.
engine::Layer* plainScreen() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    screen->addChild(engine::Menu::create(), 0, ModalPanel::kMenuTag);
    scene->addChild(screen);
    director()->replaceScene(scene);
    step(kFrame);
    return screen;
}

template <class P>
P* openPanel(engine::Node* parent, engine::Node* container, int tag) {
    if (!container) return nullptr;
    ModalPanel::open(parent, container, PanelOpening::placed(tag).silent());
    step(0.3f);
    return dynamic_cast<P*>(ModalPanel::panelIn(container));
}

// The product a buy step asks for.
struct Purchase {
    const char* product;
    PayPanelKind panel;
};
Purchase purchaseOf(int stepNumber) {
    static const Purchase kPurchases[] = {
        {"BuyDiamond_2", PayPanelKind::kDiamondPanel},
        {"BuyCoin", PayPanelKind::kCoinPanel},
        {"PresentGift", PayPanelKind::kGiftPanel},
        {"BuyDiamond_4", PayPanelKind::kDiamondPanel},
    };
    return kPurchases[stepNumber / kActionCount % 4];
}

void buy(int stepNumber) {
    engine::Layer* screen = plainScreen();
    const Purchase p = purchaseOf(stepNumber);
    switch (p.panel) {
        case PayPanelKind::kDiamondPanel: {
            auto* panel = openPanel<BuyDiamondLayer>(screen, BuyDiamondLayer::scene(screen, false),
                                                     BuyDiamondLayer::kTag);
            const int pack = p.product[11] - '0';
            if (panel) panel->menuBuyDiamondCallback(panel->packButton(pack));
            break;
        }
        case PayPanelKind::kCoinPanel: {
            auto* panel = openPanel<BuyCoinLayer>(screen, BuyCoinLayer::scene(screen, false),
                                                  BuyCoinLayer::kTag);
            if (panel) panel->menuBuyCoinCallback(panel->buyButton());
            break;
        }
        default: {
            auto* panel = openPanel<PresentGiftLayer>(screen, PresentGiftLayer::scene(screen),
                                                      PresentGiftLayer::kTag);
            if (panel) panel->menuOKCallback(panel->buyButton());
            break;
        }
    }
    payOk();
}

// The two pre-level boosters bought as the start panel's buttons do (20 coins each).
void buyPreLevelBoosters() {
    for (int item : {kItemPreLevel1, kItemPreLevel2}) {
        engine::Layer* screen = plainScreen();
        auto* panel = openPanel<BuyItemLayer>(
            screen, BuyItemLayer::scene(screen, item, BuyItemLayer::kFromStartPanel),
            BuyItemLayer::kTag);
        if (panel) panel->menuBuyItemCallback(panel->buyButton());
        step(1.5f);
    }
}

void refill() {
    // The stamina panel sells a refill only below full: a unit is spent first when it is full.
    GameManager* gm = GameManager::getInstance();
    if (gm->getActorCurrentSM() == GameManager::kFullStamina)
        gm->setActorCurrentSM(GameManager::kFullStamina - 1);
    engine::Layer* screen = plainScreen();
    auto* panel = openPanel<BuySMLayer>(screen, BuySMLayer::scene(screen, true), BuySMLayer::kTag);
    if (!panel) return;
    panel->menuBuyCallback(panel->okButton());
    step(0.5f);
    // Short of diamonds the diamond panel came over it: buy the first pack and refill.
    engine::Node* over = screen->getChildByTag(BuyDiamondLayer::kTag);
    if (auto* diamonds =
            over ? dynamic_cast<BuyDiamondLayer*>(ModalPanel::panelIn(over)) : nullptr) {
        diamonds->menuBuyDiamondCallback(diamonds->packButton(1));
        payOk();
        if (screen->getChildByTag(BuySMLayer::kTag)) panel->menuBuyCallback(panel->okButton());
    }
    step(0.5f);
}

void draw(int stepNumber) {
    engine::Layer* screen = plainScreen();
    PaiDuiLayer* lottery =
        PaiDuiLayer::create(screen, stepNumber % 12 < 6 ? lottery::kCommon : lottery::kFirstStart);
    if (!lottery) return;
    screen->addChild(lottery, ModalPanel::kPanelZOrder);
    lottery->menuStartCallback(lottery->startButton());
    step(9.f);  // the spin, the grant and the prize panel
}

// Back keys until the map shows (panels close first), then its tiles and token walk.
void leaveForTheMap() {
    for (int press = 0; press < 8 && !dynamic_cast<MapLayer*>(ScreenLayer::running()); ++press) {
        handleBackKey();
        step(0.6f);
    }
    director()->textureCache().waitForAsyncLoads();
    step(4.f);
}

GameLayer* board() { return dynamic_cast<GameLayer*>(ScreenLayer::running()); }

// The level on a still board, started, ended with `score`.
GameLayer* playLevel(int level, const std::string& levelFile, bool win) {
    GameLayer::Options options;
    options.levelFile = levelFile;
    engine::Scene* scene = GameLayer::scene(level, options);
    if (!scene) return nullptr;
    director()->replaceScene(scene);
    if (!stepUntil([] { return board() && board()->isStarted() && board()->isBoardSettled(); },
                   10.f))
        return nullptr;
    GameLayer* layer = board();
    layer->updateCurScore(win ? layer->getStarScores()[2] : 0);
    if (layer->getLevelKind() == kLevelKindMoves)
        layer->updateLastCanMoveCount_Step(-layer->getLastCanMoveCount());
    else
        while (layer->getLastCanMoveCount() > 0) layer->updateLastCanMoveCount_Timer(1.f);
    layer->checkGameOver();
    step(4.f);  // the outcome panel (and a reward offer or the lottery) come in
    return layer;
}

void continueLevel(int level, const std::string& levelFile) {
    GameLayer* layer = playLevel(level, levelFile, false);
    if (!layer) return;
    if (!stepUntil([&] { return temko::testing::failedPanelOver(layer) != nullptr; }, 5.f)) {
        return leaveForTheMap();
    }
    temko::testing::pressContinue(layer, step);
    if (!layer->isGameOver()) {
        stepUntil([&] { return layer->isBoardSettled(); }, 5.f);
        layer->updateCurScore(layer->getStarScores()[0]);
        if (layer->getLevelKind() == kLevelKindMoves)
            layer->updateLastCanMoveCount_Step(-layer->getLastCanMoveCount());
        else
            while (layer->getLastCanMoveCount() > 0) layer->updateLastCanMoveCount_Timer(1.f);
        layer->checkGameOver();
        step(4.f);
    }
    leaveForTheMap();
}

void playStep(int stepNumber, const std::string& levelFile) {
    const int level = levelOf(stepNumber);
    switch (actionOf(stepNumber)) {
        case kBuy:
            buy(stepNumber);
            break;
        case kWin:
            buyPreLevelBoosters();
            playLevel(level, levelFile, true);
            leaveForTheMap();
            break;
        case kRefill:
            refill();
            break;
        case kLose:
            playLevel(level, levelFile, false);
            leaveForTheMap();
            break;
        case kDraw:
            draw(stepNumber);
            break;
        case kContinue:
            continueLevel(level, levelFile);
            break;
        default:
            break;
    }
    director()->releasePool().drain();
}

// --- the uninterrupted session ---

struct Model {
    std::vector<Table> before;               // the table before each step (and after the last)
    std::vector<std::vector<Table>> points;  // each step's stored points, in order
};

// A table for each point where the game stored something; a group of writes stored
// together shows as one point.
Model playUninterrupted(const std::string& path, const std::string& levelFile) {
    Model model;
    std::filesystem::remove(path);
    for (int s = 0; s < kSteps; ++s) {
        model.before.push_back(*readTable(path));
        model.points.emplace_back();
        auto& points = model.points.back();
        startGame(path, s, [&](const std::string&, const std::string&) {
            std::optional<Table> now = readTable(path);
            if (now && (points.empty() || points.back() != *now)) points.push_back(*now);
        });
        playStep(s, levelFile);
    }
    engine::Director::resetInstance();
    model.before.push_back(*readTable(path));
    return model;
}

// Which point of the session a table is: (step, index of the point within it), with -1
// for the step's start; empty when it is none of them.
struct Place {
    int step;
    int point;
};
std::optional<Place> placeOf(const Model& model, const Table& t, int from) {
    for (int s = std::max(from, 0); s < kSteps; ++s) {
        if (model.before[s] == t) return Place{s, -1};
        // The step's last point is where the next one begins.
        for (std::size_t p = 0; p + 1 < model.points[s].size(); ++p)
            if (model.points[s][p] == t) return Place{s, static_cast<int>(p)};
    }
    if (model.before[kSteps] == t) return Place{kSteps, -1};
    return std::nullopt;
}

// --- the killed session ---

// What the child tells the parent: each value stored, and each action finished.
struct Message {
    int kind;  // kStored or kFinished
    int step;
};
constexpr int kStored = 0;
constexpr int kFinished = 1;

[[noreturn]] void playUntilKilled(const std::string& path, const std::string& levelFile, int from,
                                  int report) {
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    for (int s = from; s < kSteps; ++s) {
        auto tell = [report, s](int kind) {
            Message m{kind, s};
            if (::write(report, &m, sizeof m) != sizeof m) ::_exit(3);
        };
        if (!startGame(path, s, [&](const std::string&, const std::string&) { tell(kStored); }))
            ::_exit(2);
        playStep(s, levelFile);
        tell(kFinished);
    }
    ::_exit(0);
}

int killsAsked() {
    const char* asked = std::getenv("CANDY_KILLS");
    const int kills = asked ? std::atoi(asked) : 0;
    return kills > 0 ? kills : kDefaultKills;
}

class GameKill : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/candy-game-kill-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        levelFile_ = dir_ + "/level.tmx";
        std::ofstream(levelFile_) << testing::levelTmx(testing::parseBoard(testing::stillRows()));
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::Director::resetInstance();
        std::filesystem::remove_all(dir_);
    }
    std::string dir_, levelFile_;
};

// The possessions a step changes, from the table before it to a point.
struct Possessions {
    int coins, diamonds, stamina, brushes, scissors, moves;
    bool gift;
};
Possessions possessionsIn(const Table& t) {
    return {number(t, "actorCoinNum"),         number(t, "actorDiamondNum"),
            number(t, "actorCurrentSMNum", 5), number(t, "levelId1002"),
            number(t, "levelId1003"),          number(t, "levelId1001"),
            number(t, "presentGift") != 0};
}
bool possessionsDiffer(const Table& a, const Table& b) {
    Possessions x = possessionsIn(a), y = possessionsIn(b);
    return x.coins != y.coins || x.diamonds != y.diamonds || x.stamina != y.stamina ||
           x.brushes != y.brushes || x.scissors != y.scissors || x.moves != y.moves ||
           x.gift != y.gift;
}

TEST_F(GameKill, EveryActionOfTheSessionIsStoredWhole) {
    const Model model = playUninterrupted(dir_ + "/model.db", levelFile_);
    int granted = 0, results = 0;
    for (int s = 0; s < kSteps; ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        const Table& start = model.before[s];
        const auto& points = model.points[s];
        ASSERT_EQ(points.empty() ? start : points.back(), model.before[s + 1]);
        // The points of the step that change the player's possessions, each from the one before.
        std::vector<std::pair<Table, Table>> trades;
        for (std::size_t p = 0; p < points.size(); ++p) {
            const Table& from = p == 0 ? start : points[p - 1];
            if (possessionsDiffer(from, points[p])) trades.emplace_back(from, points[p]);
        }
        switch (actionOf(s)) {
            case kBuy: {
                const Purchase p = purchaseOf(s);
                const PayHelper::Grant g =
                    PayHelper::grantFor(PayHelper::aliasName(p.product), &p.panel);
                ASSERT_EQ(trades.size(), 1u) << "the purchase is granted in one piece";
                Possessions a = possessionsIn(trades[0].first), b = possessionsIn(trades[0].second);
                EXPECT_EQ(b.coins - a.coins, g.coins);
                EXPECT_EQ(b.diamonds - a.diamonds, g.diamonds);
                if (g.fillStamina) {
                    EXPECT_EQ(b.stamina, GameManager::kFullStamina);
                }
                if (g.giftPackBought) {
                    EXPECT_TRUE(b.gift);
                }
                ++granted;
                break;
            }
            case kRefill: {
                // A unit spent when full, a diamond pack when short, then the refill: each one
                // piece.
                ASSERT_FALSE(trades.empty());
                Possessions a = possessionsIn(trades.back().first),
                            b = possessionsIn(trades.back().second);
                EXPECT_EQ(b.diamonds - a.diamonds, -BuySMLayer::kRefillPrice);
                EXPECT_EQ(b.stamina, GameManager::kFullStamina);
                EXPECT_LE(trades.size(), 3u);
                ++granted;
                break;
            }
            case kDraw: {
                ASSERT_LE(trades.size(), 1u) << "a prize is granted in one piece";
                if (trades.empty()) break;
                Possessions a = possessionsIn(trades[0].first), b = possessionsIn(trades[0].second);
                bool matches = false;
                for (int prize = 0; prize < lottery::kPrizeCount; ++prize) {
                    lottery::Grant g = lottery::grantOf(prize);
                    matches |=
                        b.coins - a.coins == g.coins && b.scissors - a.scissors == g.scissors &&
                        b.brushes - a.brushes == g.brushes &&
                        b.stamina == std::min(a.stamina + g.stamina, 5) && b.diamonds == a.diamonds;
                }
                EXPECT_TRUE(matches)
                    << "no prize grants" << differences(trades[0].first, trades[0].second);
                ++granted;
                break;
            }
            case kWin:
            case kLose: {
                // The result: score, stars, finished and current level change at one point.
                const int level = levelOf(s);
                const std::string keys[] = {"levelScore" + std::to_string(level),
                                            "levelStar" + std::to_string(level), "finishedLevel",
                                            "curLevel"};
                int changing = 0;
                for (std::size_t p = 0; p < points.size(); ++p) {
                    const Table& from = p == 0 ? start : points[p - 1];
                    bool any = false;
                    for (const auto& k : keys)
                        any |= (from.count(k) ? from.at(k) : Row{}) !=
                               (points[p].count(k) ? points[p].at(k) : Row{});
                    if (!any) continue;
                    ++changing;
                    for (const auto& k : keys) {
                        const Row after = points[p].count(k) ? points[p].at(k) : Row{};
                        const Row last =
                            model.before[s + 1].count(k) ? model.before[s + 1].at(k) : Row{};
                        EXPECT_EQ(after, last) << k << " is not whole at point " << p;
                    }
                }
                if (actionOf(s) == kWin)
                    EXPECT_EQ(changing, 1) << "one point stores the result";
                else
                    EXPECT_LE(changing, 1) << "one point stores the result";
                EXPECT_EQ(number(model.before[s + 1], "curLevel"), level);
                ++results;
                break;
            }
            case kContinue: {
                // The extra-moves booster is bought and used; each purchase is one piece.
                for (const auto& [from, to] : trades) {
                    Possessions a = possessionsIn(from), b = possessionsIn(to);
                    if (b.moves > a.moves) {
                        EXPECT_TRUE(b.coins < a.coins || b.diamonds < a.diamonds)
                            << "a booster came without its price";
                    }
                }
                EXPECT_EQ(number(model.before[s + 1], "curLevel"), levelOf(s));
                break;
            }
            default:
                break;
        }
    }
    // The stamina and the start of its recovery interval are one value: at every point a
    // count below full has its interval's start, and a full count has none.
    int staminaChanges = 0;
    for (int s = 0; s < kSteps; ++s) {
        for (std::size_t p = 0; p < model.points[s].size(); ++p) {
            const Table& t = model.points[s][p];
            const bool full = number(t, "actorCurrentSMNum", 5) == GameManager::kFullStamina;
            const bool noStart = number(t, "RecoverSMDay") == 0 && number(t, "RecoverSMTime") == 0;
            EXPECT_EQ(full, noStart)
                << "step " << s << " point " << p << ": stamina "
                << number(t, "actorCurrentSMNum", 5) << " with interval start "
                << number(t, "RecoverSMDay") << " " << number(t, "RecoverSMTime");
            const Table& from = p == 0 ? model.before[s] : model.points[s][p - 1];
            staminaChanges +=
                number(from, "actorCurrentSMNum", 5) != number(t, "actorCurrentSMNum", 5);
        }
    }
    EXPECT_GT(staminaChanges, 0) << "the session must spend and refill stamina";

    // The pre-level boosters a level starts with are used up together.
    int boostersUsed = 0;
    for (int s = 0; s < kSteps; ++s) {
        for (std::size_t p = 0; p < model.points[s].size(); ++p) {
            const Table& from = p == 0 ? model.before[s] : model.points[s][p - 1];
            const Table& to = model.points[s][p];
            const bool used = number(to, "levelId1005") < number(from, "levelId1005") ||
                              number(to, "levelId1006") < number(from, "levelId1006");
            if (!used) continue;
            ++boostersUsed;
            EXPECT_EQ(number(to, "levelId1005"), 0) << "step " << s << " point " << p;
            EXPECT_EQ(number(to, "levelId1006"), 0) << "step " << s << " point " << p;
        }
    }
    EXPECT_GT(boostersUsed, 0) << "the session must start levels with pre-level boosters";
    std::printf("game kill: the session stores %d grants and %d results\n", granted, results);
    const Possessions end = possessionsIn(model.before[kSteps]);
    EXPECT_GT(end.coins + end.diamonds, 0) << "the session must really buy";
    EXPECT_GT(number(model.before[kSteps], "finishedLevel"), 0) << "and really win";

    // The killed session.
    const std::string path = dir_ + "/game.db";
    const int kills = killsAsked();
    int done = 0;  // steps known to be finished
    int midStep = 0, sessions = 1, reported = 0;
    for (int kill = 0; kill < kills;) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            playUntilKilled(path, levelFile_, done, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Killed after a scattered number of stored values (none: while the file opens),
        // then a scattered number of yields, so the kill lands anywhere in what follows.
        Message m{};
        auto take = [&] {
            if (m.kind == kFinished) done = std::max(done, m.step + 1), ++reported;
        };
        // Mostly soon after the start, every fourth time later, so that the session also
        // gets through its longest actions and comes round again.
        const int storedBeforeKill = kill % 4 == 3 ? kill * 7 % 97 : kill * 7 % 17;
        for (int stored = 0;
             stored < storedBeforeKill && ::read(pipeFds[0], &m, sizeof m) == sizeof m;) {
            take();
            stored += m.kind == kStored;
        }
        for (int yield = kill * 7919 % 512; yield > 0; --yield) ::sched_yield();
        ::kill(child, SIGKILL);
        while (::read(pipeFds[0], &m, sizeof m) == sizeof m) take();
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status);
        if (!killed) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        kill += killed;

        SCOPED_TRACE("kill " + std::to_string(kill) + " after step " + std::to_string(done));
        if (std::filesystem::exists(path)) {
            ASSERT_EQ(integrityOf(path), "ok");
        }
        std::optional<Table> table = readTable(path);
        ASSERT_TRUE(table.has_value()) << "the file cannot be read";
        std::optional<Place> place = placeOf(model, *table, done);
        ASSERT_TRUE(place.has_value())
            << "the file holds no point of the session; since step " << done
            << "'s start:" << differences(model.before[std::min(done, kSteps)], *table);
        // At most the action in flight is further on than what the child reported.
        ASSERT_LE(place->step, done + 1);

        // The game opens the file as it is and reads back what it holds.
        engine::Director::resetInstance();
        auto store = engine::SqliteSettingsStore::open(path);
        ASSERT_TRUE(store && store->movedAsideTo().empty()) << "the file was set aside";
        director()->setSettings(std::move(store));
        EXPECT_EQ(gm().getCoin(), number(*table, "actorCoinNum"));
        EXPECT_EQ(gm().getDiamond(), number(*table, "actorDiamondNum"));
        EXPECT_EQ(gm().getActorCurrentSM(), number(*table, "actorCurrentSMNum", 5));
        EXPECT_EQ(gm().getFinishedLevel(), number(*table, "finishedLevel"));
        EXPECT_EQ(gm().getCurLevel(), number(*table, "curLevel", 1));
        EXPECT_EQ(gm().getPresentGift(), number(*table, "presentGift") != 0);
        for (int level = 1; level <= 8; ++level) {
            EXPECT_EQ(gm().getLevelScore(level),
                      number(*table, "levelScore" + std::to_string(level)));
            EXPECT_EQ(gm().getLevelStar(level),
                      number(*table, "levelStar" + std::to_string(level)));
        }
        engine::Director::resetInstance();

        if (place->point >= 0) {
            // Killed inside an action: the next start replays that action from its beginning,
            // so the file is put back to where the action began.
            ++midStep;
            ASSERT_TRUE(writeTable(path, model.before[place->step]));
            done = place->step;
        } else {
            done = place->step;
        }
        if (done >= kSteps) {  // the session is over: a new one on a new file
            std::filesystem::remove(path);
            done = 0;
            ++sessions;
        }
    }
    std::printf("game kill: %d kills over %d sessions, %d inside an action, %d actions reported\n",
                kills, sessions, midStep, reported);
    EXPECT_GT(midStep, kills / 10) << "too few kills landed inside an action to mean much";
}

}  // namespace
}  // namespace temko
