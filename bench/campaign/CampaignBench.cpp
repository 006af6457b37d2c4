// The whole campaign as a process: the host plays every shipped level offline from a fresh folder
// and reports the virtual time it played; the counter is virtual seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The virtual seconds of the totals line, or -1 when the run printed none.
double runCampaign(const std::string& writable) {
    const std::string command = std::string("rm -rf '") + writable + "' && '" + BLOCKSPLASH_BINARY +
                                "' --headless --campaign --offline --seed 10 --res '" + BLOCKSPLASH_RES_DIR +
                                "' --writable '" + writable + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return -1;
    double virtualSeconds = -1;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        const std::size_t at = text.find("virtual_seconds ");
        if (text.rfind("campaign ", 0) == 0 && at != std::string::npos) virtualSeconds = std::atof(line + at + 16);
    }
    pclose(out);
    return virtualSeconds;
}

void BM_WholeCampaign(benchmark::State& state) {
    double played = 0;
    double wall = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double seconds = runCampaign("/tmp/blocksplash-bench-campaign");
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < 0) {
            state.SkipWithError("the campaign printed no totals line");
            return;
        }
        played += seconds;
    }
    state.counters["virtual_s"] = played / double(state.iterations());
    state.counters["virtual_per_wall"] = wall > 0 ? played / wall : 0;
}
BENCHMARK(BM_WholeCampaign)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
