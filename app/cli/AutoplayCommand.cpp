// quernhollow-cli autoplay LEVEL|all: the autoplayer turns levels in the real turning scene,
// headless, and each piece is saved as its level's project.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "progress/GlobalSceneController.h"
#include "scenes/AutoplayLevel.h"

namespace {

std::string Score(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
  return buf;
}

int Run(const std::vector<std::string>& args) {
  if (args.size() != 1) return qhcli::Fail("usage: autoplay LEVEL|all");
  auto& global = qh::GlobalSceneController::Get();
  const int levels = static_cast<int>(global.LevelCollection.Levels.size());
  std::vector<int> which;
  const bool all = args[0] == "all";
  if (all) {
    for (int i = 0; i < levels; ++i) which.push_back(i);
  } else {
    int32_t level = 0;
    if (!qh::InvariantNumber::ParseInt(args[0], level) || level < 0 || level >= levels)
      return qhcli::Fail("LEVEL must be 'all' or a level number from 0 to " + std::to_string(levels - 1) + ", not '" +
                         args[0] + "'");
    which.push_back(level);
  }

  int passed = 0;
  bool broken = false;
  const auto begin = std::chrono::steady_clock::now();
  for (size_t i = 0; i < which.size(); ++i) {
    qh::AutoplayLevelOptions options;
    options.backend = std::make_shared<qh::NullRenderBackend>();
    const auto t0 = std::chrono::steady_clock::now();
    qh::AutoplayLevelResult r = qh::AutoplayLevel(which[i], options);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!r.error.empty()) std::fprintf(stderr, "level %d: %s\n", r.level, r.error.c_str());
    if (!r.played) broken = true;
    if (r.passed()) ++passed;
    std::printf("level %d score %s frames %ld\n", r.level, Score(r.score).c_str(), r.frames);
    std::fflush(stdout);
    if (all)
      std::fprintf(stderr, "[%zu/%zu] level %d %s (score %s, %.1f s)\n", i + 1, which.size(), r.level,
                   r.passed() ? "passed" : "FAILED", Score(r.score).c_str(), secs);
  }
  if (all) {
    std::printf("passed %d of %d\n", passed, static_cast<int>(which.size()));
    std::fprintf(stderr, "autoplay all: %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  // A level that could not be played at all is an error; a low score is a result.
  return broken ? 1 : 0;
}

qhcli::CommandRegistrar reg({"autoplay", "autoplay LEVEL|all", Run});

}  // namespace
