// Start-up as the player sees it: launch, the update check (its service refuses at once), then
// the login screen, each frame timed on the wall clock until the login screen's first frame has
// run (the launch itself, before the first frame, is reported apart). A fresh writable folder per
// iteration: a first start, with a new save. The frames are
// 2 ms apart, so that the update check's answer arrives on the platform's worker as it would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "data/player/DBHelper.h"
#include "engine/core/Director.h"
#include "engine/services/FileUtils.h"
#include "net/link/ClientBase.h"
#include "net/link/MsgPool.h"
#include "net/login/LoginLayer.h"
#include "net/login/LoginScene.h"
#include "net/login/WebLogin.h"
#include "net/update/UpdateService.h"
#include "scenes/AppDelegate.h"

namespace {

constexpr float kFrame = 1.f / 60;
constexpr double kFrameBudgetMs = 1000.0 / 60;
constexpr int kRefusedPort = 1;  // nothing listens there on the loopback

engine::Director* director() { return engine::Director::getInstance(); }

bool loginShown() { return dynamic_cast<LoginScene*>(director()->getRunningScene()) != nullptr; }

void BM_StartUpToTheLoginScreen(benchmark::State& state) {
    UpdateService::setEndpoint("127.0.0.1", kRefusedPort);
    WebLogin::setServiceUrl("http://127.0.0.1:1/");
    LoginLayer::setGameServer("127.0.0.1", kRefusedPort);
    double worstSum = 0;
    double launchSum = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        char pattern[] = "/tmp/bs_startup_bench_XXXXXX";
        const std::string writable = std::string(mkdtemp(pattern)) + "/";
        director()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable);
        files->setSearchPaths({BLOCKSPLASH_RES_DIR});
        state.ResumeTiming();

        AppDelegate app;
        auto start = std::chrono::steady_clock::now();
        const auto since = [&start] {
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        app.applicationDidFinishLaunching();
        launchSum += since();
        double worst = 0;
        bool firstLoginFrameRun = false;
        for (int frame = 0; frame < 3000 && !firstLoginFrameRun; ++frame) {
            const bool loginBefore = loginShown();
            start = std::chrono::steady_clock::now();
            director()->mainLoop(kFrame);
            worst = std::max(worst, since());
            firstLoginFrameRun = loginBefore;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        worstSum += worst;
        ++run;
        if (!firstLoginFrameRun) {
            state.SkipWithError("the login screen did not come");
            break;
        }
        state.PauseTiming();
        director()->reset();
        ClientBase::Destroy();
        MsgPool::Destroy();
        DBHelper::shared()->close();  // as the process's end would
        std::filesystem::remove_all(writable);
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = run ? worstSum / run : 0;
    state.counters["worst_budget_pct"] = run ? worstSum / run * 100 / kFrameBudgetMs : 0;
    state.counters["launch_ms"] = run ? launchSum / run : 0;
}
BENCHMARK(BM_StartUpToTheLoginScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
