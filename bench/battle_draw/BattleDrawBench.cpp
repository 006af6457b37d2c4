// Drawing level 1's full battle scene offscreen with the software renderer at the design
// resolution, one frame per iteration.
#include <benchmark/benchmark.h>

#include "app/ResourceConfig.h"
#include "battle/GameScene.h"
#include "data/DataModelOperater.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/draw/OffscreenCanvas.h"
#include "engine/services/FileUtils.h"

namespace {

void BM_DrawLevelOneBattleScene(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    // The director is a process-wide singleton, so it is reset before the view, the tables and the
    // scene are set up on it.
    d->reset();
    engine::FileUtils::getInstance()->setSearchPaths({BLOCKSPLASH_RES_DIR});
    engine::FileUtils::getInstance()->setWritablePath("/tmp/blocksplash-bench-draw/");
    engine::GLView* view = engine::GLView::create("Blocksplash");
    view->setFrameSize(360, 640);
    d->setOpenGLView(view);
    // EXACT_FIT scales each axis on its own; here both factors are 0.5 (360/720 and 640/1280), so
    // the picture keeps its proportions.
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::EXACT_FIT);
    DataModelOperater::getInstance()->initAllDataModel();
    ResourceConfig::getInstance()->bindAllPlistFile();
    GameScene* scene = GameScene::create(1);
    if (!scene) {
        state.SkipWithError("level 1 cannot be built");
        return;
    }
    d->runWithScene(scene);
    // 360 steps of 1/60 s move the scene six virtual seconds on before anything is drawn. The
    // timed loop never calls mainLoop, so the clock stands still there and updates stay out of the
    // figure.
    for (int i = 0; i < 360; ++i) d->mainLoop(1.f / 60);
    engine::OffscreenCanvas canvas(720, 1280, engine::Size(720, 1280), BLOCKSPLASH_FONT);
    canvas.draw(scene);  // the first frame decodes the pictures
    for (auto _ : state) canvas.draw(scene);
    d->reset();
}
BENCHMARK(BM_DrawLevelOneBattleScene)->Unit(benchmark::kMillisecond);

}  // namespace
