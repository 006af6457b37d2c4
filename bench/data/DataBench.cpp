/*
 * Times the work done on the game's data tables: loading all of them, drawing a refill entry,
 * cutting a level's grids into cells and formatting a text. The models are singletons shared by
 * the whole process, so each benchmark sets the search path and loads for itself instead of
 * relying on another having run first. Except in the load benchmark, that preparation stays
 * outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include "data/ChineseTextModel.h"
#include "data/DataModelOperater.h"
#include "data/ItemDropDataModel.h"
#include "data/LevelCell.h"
#include "data/LevelGridModels.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Random48.h"

namespace {

void loadShippedTables() {
    // The slash is joined to the macro by literal concatenation, so BLOCKSPLASH_RES_DIR has to be
    // a string literal.
    engine::FileUtils::getInstance()->setSearchPaths({BLOCKSPLASH_RES_DIR "/"});
    DataModelOperater::getInstance()->initAllDataModel();
}

// Every table of the game, as the loading scene reads them.
void BM_InitAllDataModel(benchmark::State& state) {
    engine::FileUtils::getInstance()->setSearchPaths({BLOCKSPLASH_RES_DIR "/"});
    for (auto _ : state) DataModelOperater::getInstance()->initAllDataModel();
}
BENCHMARK(BM_InitAllDataModel)->Unit(benchmark::kMillisecond);

// One refill draw with its weight shift, as the board makes for every new cube.
void BM_DropDraw(benchmark::State& state) {
    loadShippedTables();
    // A fixed seed restarts the random sequence, so runs draw from the same numbers.
    engine::Random48::seed(1);
    ItemDropDataModel* drops = ItemDropDataModel::getInstance();
    int column = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(drops->drawEntry(28, column));
        // Columns go round 0 to 8, then back to 0, which spreads the draws over nine columns.
        column = (column + 1) % 9;
    }
    drops->reCoverData();
}
BENCHMARK(BM_DropDraw);

// Cutting one level's six grids into cells, as a battle start does.
void BM_LevelCells(benchmark::State& state) {
    loadShippedTables();
    for (auto _ : state) {
        // A braced list in a range-for needs one element type, hence the casts of these different
        // models to their common LevelGridMap base. The sixth grid is fetched by itself below.
        for (LevelGridMap* grid : {static_cast<LevelGridMap*>(CheckPointDataModel::getInstance()), static_cast<LevelGridMap*>(CheckPointDataBelowModel::getInstance()),
                                   static_cast<LevelGridMap*>(CheckPointDataAboveModel::getInstance()), static_cast<LevelGridMap*>(CheckPointInitData::getInstance()),
                                   static_cast<LevelGridMap*>(CheckPointBuffData::getInstance())}) {
            benchmark::DoNotOptimize(LevelCell::cellsOf(grid->getDataWithCheckPointNum(36)));
        }
        benchmark::DoNotOptimize(LevelCell::cellsOf(CheckPointCSMData::getInstance()->getDataWithCheckPointNum(36)));
    }
}
BENCHMARK(BM_LevelCells);

void BM_FormatText(benchmark::State& state) {
    loadShippedTables();
    for (auto _ : state) benchmark::DoNotOptimize(ChineseTextModel::getInstance()->getVaData(6, std::string("0:09:59"), 30));
}
BENCHMARK(BM_FormatText);

}  // namespace
