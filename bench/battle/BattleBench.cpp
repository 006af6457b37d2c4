#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/ResourceConfig.h"
#include "battle/CubeSprite.h"
#include "battle/GameScene.h"
#include "battle/GameMenuLayer.h"
#include "battle/board/BoardAutoPlayer.h"
#include "battle/board/DropPlanner.h"
#include "battle/board/FallCells.h"
#include "battle/board/GameLayer.h"
#include "battle/board/MoveSearch.h"
#include "data/DataModelOperater.h"
#include "data/LevelGridModels.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"
#include "engine/services/WallClock.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr int kBenchLevel = 1;

void setUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::FileUtils::getInstance()->setSearchPaths({BLOCKSPLASH_RES_DIR});
    engine::WallClock::setFixed(1767225600);
    DataModelOperater::getInstance()->initAllDataModel();
    ResourceConfig::getInstance()->bindAllPlistFile();
}

// The level's battle scene, running on a fresh director.
GameScene* battleScene(int level) {
    engine::Director::getInstance()->reset();
    GameScene* scene = GameScene::create(level);
    if (scene && scene->getBoard()) engine::Director::getInstance()->runWithScene(scene);
    return scene && scene->getBoard() ? scene : nullptr;
}

constexpr double kFrameBudgetMs = 1000.0 / 60;

// One frame on the virtual clock, measured on the wall clock, in milliseconds.
double timedFrame() {
    const auto start = std::chrono::steady_clock::now();
    engine::Director::getInstance()->mainLoop(kFrame);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Level 1's cells with a board of our own (81 cube texts); the level's cubes come back when
// this goes away.
class BenchBoard {
public:
    explicit BenchBoard(const std::function<std::string(int cell)>& cubeAt)
        : shipped_(CheckPointInitData::getInstance()->getAllData()) {
        std::string grid;
        for (int cell = 0; cell < 81; ++cell) grid += (cell ? "|" : "") + cubeAt(cell);
        std::map<int, std::string> bench = shipped_;
        bench[kBenchLevel] = grid;
        CheckPointInitData::getInstance()->setData(bench);
    }
    ~BenchBoard() { CheckPointInitData::getInstance()->setData(shipped_); }

private:
    const std::map<int, std::string> shipped_;
};

// Two colours in a chequer of pairs: no line of three anywhere, and no swap that makes one.
std::string chequerColour(int cell) { return std::to_string(202 + (cell / 9 % 2) * 2 + cell % 2); }

// No two equal neighbours and no gap pattern anywhere.
SearchGrid deadGrid() {
    SearchGrid grid{};
    for (int line = 0; line < 9; ++line) {
        for (int row = 0; row < 9; ++row) {
            grid[line * 9 + row] = {true, 202 + (line % 2) * 2 + (row % 2), 1, false};
        }
    }
    return grid;
}

void BM_MoveSearchDenseBoardWithoutMove(benchmark::State& state) {
    const SearchGrid grid = deadGrid();
    std::vector<CUBELINEROWDATA> order;
    for (int cell = 0; cell < 81; ++cell) order.push_back({cell / 9, cell % 9});
    const MoveSearch search(grid, [](const CUBELINEROWDATA&, const CUBELINEROWDATA&) { return true; });
    for (auto _ : state) benchmark::DoNotOptimize(search.findMove(order).exists());
}
BENCHMARK(BM_MoveSearchDenseBoardWithoutMove);

// Holes in the middle and two portals that carry the outer columns' cubes to the top.
class HolesAndPortals : public FallCells {
public:
    bool isCubeBlockExist(int line, int row) const override {
        return line >= 0 && line < 9 && row >= 0 && row < 9 && !(line == 4 && row >= 3 && row <= 5);
    }
    bool isBlockCanMove(int line, int row) const override { return isCubeBlockExist(line, row); }
    CUBELINEROWDATA getNextDownCell(int line, int row, bool) const override { return cell(line + 1, row); }
    CUBELINEROWDATA getNextLeftCell(int line, int row) const override { return cell(line + 1, row - 1); }
    CUBELINEROWDATA getNextRightCell(int line, int row) const override { return cell(line + 1, row + 1); }
    bool isRailBetweenDownCube(int, int) const override { return false; }
    bool isNoMoveBuffExist(int, int) const override { return false; }
    CUBELINEROWDATA getPortalExitOf(int line, int row) const override {
        if (line == 8 && row == 0) return {0, 8};
        return {-1, -1};
    }
    CUBELINEROWDATA getPortalEntranceOf(int line, int row) const override {
        if (line == 0 && row == 8) return {8, 0};
        return {-1, -1};
    }

private:
    CUBELINEROWDATA cell(int line, int row) const {
        return isCubeBlockExist(line, row) ? CUBELINEROWDATA{line, row} : CUBELINEROWDATA{-1, -1};
    }
};

void BM_DropOnBoardWithHolesAndPortals(benchmark::State& state) {
    const HolesAndPortals cells;
    for (auto _ : state) {
        DropPlanner planner(cells);
        planner.setSpawnCells(planner.findSpawnCells());
        // Every other line full: half the board falls, the rest refills.
        for (int line = 0; line < 9; line += 2) {
            for (int row = 0; row < 9; ++row) planner.setOccupied(line, row, cells.isCubeBlockExist(line, row));
        }
        for (int line = 8; line >= 0; --line) {
            for (int row = 8; row >= 0; --row) {
                if (planner.isOccupied(line, row)) benchmark::DoNotOptimize(planner.fall(line, row).size());
            }
        }
        benchmark::DoNotOptimize(planner.refill().size());
    }
}
BENCHMARK(BM_DropOnBoardWithHolesAndPortals);

// Two super cubes side by side on a full board: the swapped pair clears the board in one wave,
// then the board falls, refills and settles. Reported in virtual frames per second, with the
// costliest frame of the wave (mean over the iterations) and its share of a 60 Hz frame.
void BM_SuperSuperWave(benchmark::State& state) {
    setUpEngine();
    BenchBoard board81([](int cell) { return cell == 76 || cell == 77 ? std::string("10000-7") : chequerColour(cell); });
    long frames = 0;
    double peaks = 0;
    for (auto _ : state) {
        engine::Random48::seed(1);
        GameScene* scene = battleScene(kBenchLevel);
        if (!scene) {
            state.SkipWithError("the bench level cannot be built");
            break;
        }
        GameLayer* board = scene->getBoard();
        CubeSprite* a = board->getCubeWithLineRow(8, 4);
        CubeSprite* b = board->getCubeWithLineRow(8, 5);
        if (!a || !b) {
            state.SkipWithError("level 1 has no cells for the super cubes");
            break;
        }
        board->checkTwoCats(a, b);
        board->dealDismissCubes(true);
        double peak = 0;
        for (int frame = 0; frame < 600 && !board->isStable(); ++frame) {
            peak = std::max(peak, timedFrame());
            ++frames;
        }
        peaks += peak;
    }
    state.counters["virtual_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peak_frame_ms"] = benchmark::Counter(peaks, benchmark::Counter::kAvgIterations);
    state.counters["peak_budget_pct"] = benchmark::Counter(peaks * 100 / kFrameBudgetMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SuperSuperWave)->Unit(benchmark::kMillisecond);

// Two cells of every three a line, column or wrap cube (54 of 81), on a board with no match:
// the board stays stable and every frame is the idle loop (with its hints). One iteration is ten
// seconds of play; reported are the mean frame and the worst frame of an iteration (mean over the
// iterations).
void BM_StableBoardWith54Specials(benchmark::State& state) {
    setUpEngine();
    BenchBoard board54([](int cell) {
        if (cell % 3 == 2) return chequerColour(cell);
        return chequerColour(cell) + "-" + std::to_string(DISMISS_LINE + (cell % 3 + cell / 9) % 3);
    });
    engine::Random48::seed(1);
    GameScene* scene = battleScene(kBenchLevel);
    if (!scene) {
        state.SkipWithError("the bench level cannot be built");
        return;
    }
    int specials = 0;
    for (CubeSprite* cube : scene->getBoard()->getCubeVec()) specials += cube->getCubeKindAfterDismiss() != DISMISS_NORMAL;
    for (int frame = 0; frame < 120; ++frame) engine::Director::getInstance()->mainLoop(kFrame);
    constexpr int kFrames = 600;
    double worsts = 0;
    double total = 0;
    for (auto _ : state) {
        double worst = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const double ms = timedFrame();
            worst = std::max(worst, ms);
            total += ms;
        }
        worsts += worst;
    }
    state.counters["specials"] = specials;
    state.counters["stable"] = scene->getBoard()->isStable();
    state.counters["mean_frame_ms"] = benchmark::Counter(total / kFrames, benchmark::Counter::kAvgIterations);
    state.counters["worst_frame_ms"] = benchmark::Counter(worsts, benchmark::Counter::kAvgIterations);
    state.counters["worst_budget_pct"] = benchmark::Counter(worsts * 100 / kFrameBudgetMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StableBoardWith54Specials)->Unit(benchmark::kMillisecond);

// 81 cubes created and placed in one frame, as a full refill makes them (a cube's creation
// only; the frames that animate them are the wave's).
void BM_Create81Cubes(benchmark::State& state) {
    setUpEngine();
    engine::Director::getInstance()->reset();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (auto _ : state) {
        engine::Node* board = engine::Node::create();
        scene->addChild(board);
        for (int cell = 0; cell < 81; ++cell) {
            CubeSprite* cube = CubeSprite::create(1.f);
            cube->setCubeData(202 + cell % 4, 1);
            cube->setLineAndRow(cell / 9, cell % 9);
            board->addChild(cube);
        }
        state.PauseTiming();
        board->removeFromParent();
        engine::Director::getInstance()->mainLoop(kFrame);
        state.ResumeTiming();
    }
    engine::Director::getInstance()->reset();
}
BENCHMARK(BM_Create81Cubes)->Unit(benchmark::kMicrosecond);

// A finger down and up again on the battle scene of level 1, outside the board and the buttons.
void BM_TapOnTheBattleScene(benchmark::State& state) {
    setUpEngine();
    engine::Random48::seed(7);
    GameScene* scene = battleScene(1);
    if (!scene) {
        state.SkipWithError("level 1 cannot be built");
        return;
    }
    for (int frame = 0; frame < 120; ++frame) engine::Director::getInstance()->mainLoop(kFrame);
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 where(360, 160);
    for (auto _ : state) {
        input->dispatchTouch(engine::EventTouch::Phase::BEGAN, 1, where);
        input->dispatchTouch(engine::EventTouch::Phase::ENDED, 1, where);
    }
    state.counters["listeners"] = static_cast<double>(input->listenerCount());
}
BENCHMARK(BM_TapOnTheBattleScene)->Unit(benchmark::kMicrosecond);

void BM_WholeLevelByTheBot(benchmark::State& state) {
    setUpEngine();
    long frames = 0;
    for (auto _ : state) {
        engine::Random48::seed(7);
        GameScene* scene = battleScene(1);
        if (!scene) {
            state.SkipWithError("level 1 cannot be built");
            break;
        }
        AutoPlayFrameStepper stepper;
        BoardAutoPlayer(scene->getBoard(), scene->getMenuLayer()).play(stepper);
        frames += stepper.getFrames();
    }
    state.counters["virtual_fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeLevelByTheBot)->Unit(benchmark::kMillisecond);

}  // namespace
