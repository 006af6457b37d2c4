// The game as a process: start-up, then the bot plays level 1 to its end on the virtual clock,
// as the release check runs it. One process per iteration, on the wall clock.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

void BM_WholeLevelByTheBotAsAProcess(benchmark::State& state) {
    char pattern[] = "/tmp/bs_bot_bench_XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string writable = pattern;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            execl(BLOCKSPLASH_GAME, BLOCKSPLASH_GAME, "--headless", "--autoplay", "1", "--seed", "7", "--res",
                  BLOCKSPLASH_RES_DIR, "--writable", writable.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not play the level to its end");
            break;
        }
    }
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_WholeLevelByTheBotAsAProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
