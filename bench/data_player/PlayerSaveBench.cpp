/*
 * Times writing a player's save and opening it again. Both benchmarks work on a fixture that
 * builds a filled save in its own temporary folder and takes it down when it goes out of scope, so
 * neither step is timed. The user model and the shared database pointer are process-wide, so only
 * one fixture should be alive at a time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "data/player/DBHelper.h"
#include "data/player/Package.h"
#include "data/player/UserDataModel.h"
#include "engine/services/FileUtils.h"

namespace {

// A save in a fresh temporary folder with a player of a dozen items and fifty level results.
class BenchSave {
public:
    BenchSave() {
        // mkdtemp writes the folder's name over the six X characters, so this must be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/bs_player_bench_XXXXXX";
        root_ = std::string(mkdtemp(pattern)) + "/";
        engine::FileUtils::getInstance()->setWritablePath(root_);
        UserDataModel::getInstance()->reset();
        DBHelper::setShared(&db_);
        db_.loadAllData();
        // Ids 501 to 512, the dozen items.
        for (uint32_t id = 501; id < 513; ++id) UserDataModel::getInstance()->getPackage()->addItem(id, 3);
        for (int level = 1; level <= 50; ++level) UserDataModel::getInstance()->setBarrierData(level, level * 100, 3, true);
    }
    ~BenchSave() {
        // The shared pointer refers to a member of this object, so it is cleared before that
        // member dies; the database is closed before its folder is removed.
        DBHelper::setShared(nullptr);
        db_.close();
        engine::FileUtils::getInstance()->removeDirectory(root_);
    }
    DBHelper& db() { return db_; }

private:
    std::string root_;
    DBHelper db_;
};

void BM_SaveData(benchmark::State& state) {
    BenchSave save;
    for (auto _ : state) benchmark::DoNotOptimize(save.db().saveData());
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

// Opening includes deriving the page key from the passphrase.
void BM_LoadAllData(benchmark::State& state) {
    BenchSave save;
    for (auto _ : state) benchmark::DoNotOptimize(save.db().loadAllData());
}
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMillisecond);

}  // namespace
