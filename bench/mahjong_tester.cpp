// Runs per second of the level tester on a 144-tile level (the stepped pyramid of the test
// fixtures): each run is one deal in the builder's tester mode, the greedy play-out and any
// re-deals, recording nothing on screen. Normal and relaxed rules, shuffles allowed.
#include <benchmark/benchmark.h>

#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include "ZEP/Random.h"
#include "mahjong/LevelFile.h"
#include "mahjong/SceneMahjongLevelTester.h"

namespace {

MahjongLevel Pyramid() {
  const std::string source = __FILE__;
  const std::string path = source.substr(0, source.rfind('/')) + "/../tests/fixtures/levels/pyramid_144.xml";
  pugi::xml_document document;
  document.load_file(path.c_str());
  return ParseMahjongLevel(document, path);
}

void BM_TesterRuns(benchmark::State& state) {
  const MahjongLevel level = Pyramid();
  if (level.Objects.size() != 144) {
    state.SkipWithError("the 144-tile fixture could not be read");
    return;
  }
  // The builder's fallback paths print errors; they go to /dev/null for the timing.
  const int saved = dup(2);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 2);
  close(null);

  CSceneMahjongLevelTester tester;
  tester.Configure(0.1f, 56, 72);
  tester.LoadLevel(level);
  tester.SetOptions(false, state.range(0) != 0);
  ZEP::SeedRandom(7);
  int successes = 0;
  for (auto _ : state) {
    const LevelTestResult result = tester.PlayOnce();
    successes += result.Success ? 1 : 0;
    benchmark::DoNotOptimize(result);
  }
  dup2(saved, 2);
  close(saved);
  state.SetItemsProcessed(state.iterations());
  state.counters["won"] = benchmark::Counter(static_cast<double>(successes) / static_cast<double>(state.iterations()));
  state.SetLabel(state.range(0) ? "relaxed" : "normal");
}
BENCHMARK(BM_TesterRuns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
