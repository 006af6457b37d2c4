// The whole campaign as a process: the host plays every shipped level from a fresh folder, offline
// and (with the test build's blocksplash_campaign) against the fake services on loopback. Two
// figures, in virtual seconds per wall second: the whole run (launch, the frames that only wait
// for energy and the final save check included) and the frames played (start-up screens, home map
// and battles), from the pace line the campaign prints on stderr.
//
// With BLOCKSPLASH_BASELINE_BUILD naming the build folder of another commit, its binaries play
// the same campaign in the same benchmark, runs alternating, and the base_ counters give its
// figures; every counter is the median of its runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

struct Run {
    double wall = 0;           // the process, launch to exit
    double virtualSeconds = -1;  // of the totals line; -1 when the run printed none
    double playedVirtual = 0;
    double playedWall = 0;
};

// The numbers after "played " and "in " on the campaign's pace line.
void readPace(const std::string& errors, Run& run) {
    std::istringstream lines(errors);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("campaign pace: ", 0) != 0) continue;
        std::sscanf(line.c_str(), "campaign pace: played %lf virtual s in %lf wall s", &run.playedVirtual, &run.playedWall);
    }
}

Run play(const std::string& binary, bool offline, const std::string& writable) {
    const std::string errors = writable + ".stderr";
    const std::string command = "rm -rf '" + writable + "' && '" + binary + "' --headless --campaign" +
                                (offline ? " --offline" : "") + " --seed 10 --res '" + BLOCKSPLASH_RES_DIR +
                                "' --writable '" + writable + "' 2>'" + errors + "'";
    Run run;
    const auto start = std::chrono::steady_clock::now();
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        const std::string text = line;
        const std::size_t at = text.find("virtual_seconds ");
        if (text.rfind("campaign ", 0) == 0 && at != std::string::npos) run.virtualSeconds = std::atof(line + at + 16);
    }
    pclose(out);
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ifstream stderrFile(errors);
    readPace(std::string(std::istreambuf_iterator<char>(stderrFile), {}), run);
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Figures {
    std::vector<double> whole;
    std::vector<double> played;
    std::vector<double> virtualSeconds;

    void add(const Run& run) {
        whole.push_back(run.virtualSeconds / run.wall);
        if (run.playedWall > 0) played.push_back(run.playedVirtual / run.playedWall);
        virtualSeconds.push_back(run.virtualSeconds);
    }
    void report(benchmark::State& state, const std::string& prefix) const {
        state.counters[prefix + "whole_x"] = median(whole);
        state.counters[prefix + "played_x"] = median(played);
        state.counters[prefix + "virtual_s"] = median(virtualSeconds);
    }
};

std::string baseline(const char* binaryInBuild) {
    const char* build = std::getenv("BLOCKSPLASH_BASELINE_BUILD");
    return build && *build ? std::string(build) + "/" + binaryInBuild : "";
}

void campaign(benchmark::State& state, const std::string& binary, const std::string& base, bool offline) {
    Figures current;
    Figures before;
    int run = 0;
    for (auto _ : state) {
        // Alternating which goes first spreads the machine's drift over both.
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (turn + run) % 2 == 0;
            if (!ours && base.empty()) continue;
            const Run played = play(ours ? binary : base, offline, "/tmp/blocksplash-bench-campaign");
            if (played.virtualSeconds < 0) {
                state.SkipWithError(((ours ? binary : base) + " printed no totals line").c_str());
                return;
            }
            (ours ? current : before).add(played);
            if (ours) state.SetIterationTime(played.wall);
        }
        ++run;
    }
    current.report(state, "");
    if (!base.empty()) before.report(state, "base_");
}

void BM_CampaignOffline(benchmark::State& state) {
    campaign(state, BLOCKSPLASH_BINARY, baseline("host/blocksplash"), true);
}
BENCHMARK(BM_CampaignOffline)->Iterations(kRuns)->Unit(benchmark::kSecond)->UseManualTime();

#ifdef BLOCKSPLASH_CAMPAIGN_BINARY
void BM_CampaignWithServices(benchmark::State& state) {
    campaign(state, BLOCKSPLASH_CAMPAIGN_BINARY, baseline("tests/blocksplash_campaign"), false);
}
BENCHMARK(BM_CampaignWithServices)->Iterations(kRuns)->Unit(benchmark::kSecond)->UseManualTime();
#endif

}  // namespace
