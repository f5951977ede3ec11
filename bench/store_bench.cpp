/*
 * Times single reads and writes of the preferences store. Each benchmark makes its own TempStore,
 * so none sees another's values, and a key that is to be read is written before the loop starts.
 * If no temporary folder can be made, the benchmark is reported as skipped.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/store/prefs_store.h"

namespace {

// A preferences store in a fresh temporary folder, removed afterwards.
class TempStore {
public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // afterwards. On failure folder_ and store_ both stay empty, which store() shows as null.
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
            store_ = std::make_unique<plat::PrefsStore>(folder_ + "/" + plat::PrefsStore::kFileName);
        }
    }
    ~TempStore() {
        // The store is closed before its folder is removed, so it cannot touch the file
        // afterwards. The error code overload reports a failed removal without throwing out of the
        // destructor.
        store_.reset();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Null when no temporary folder could be made.
    plat::PrefsStore* store() { return store_.get(); }

private:
    std::string folder_;
    std::unique_ptr<plat::PrefsStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.store()) return state.SkipWithError("no temporary folder");
    int value = 0;
    // The value goes up each time, so no write repeats the number already stored.
    for (auto _ : state) temp.store()->SetInt("Coins", ++value);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    if (!temp.store()) return state.SkipWithError("no temporary folder");
    temp.store()->SetInt("Coins", 120);
    for (auto _ : state) benchmark::DoNotOptimize(temp.store()->GetInt("Coins"));
}
BENCHMARK(BM_GetInt);

void BM_HasKey(benchmark::State& state) {
    TempStore temp;
    if (!temp.store()) return state.SkipWithError("no temporary folder");
    temp.store()->SetInt("TutorialCompleted", 1);
    for (auto _ : state) benchmark::DoNotOptimize(temp.store()->HasKey("TutorialCompleted"));
}
BENCHMARK(BM_HasKey);

void BM_SetString20(benchmark::State& state) {
    TempStore temp;
    if (!temp.store()) return state.SkipWithError("no temporary folder");
    const std::string name = "Mia the Catnip Queen";  // 20 characters
    for (auto _ : state) temp.store()->SetString("PlayerName", name);
}
BENCHMARK(BM_SetString20);

}  // namespace
