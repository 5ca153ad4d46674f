// quernhollow-cli autoplay LEVEL|all [--data-dir DIR]: the autoplayer turns levels in the real
// turning scene, headless, and each piece is saved as its level's project. Not into the player's
// own projects unless asked: its Level007.xml would replace the player's and sit beside the
// player's picture of another piece.
#include <stdlib.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "backend/null/NullRenderBackend.h"
#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "scenes/AutoplayLevel.h"

namespace {

std::string Score(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(s));
  return buf;
}

constexpr const char* kUsage = "autoplay LEVEL|all [--data-dir DIR]";

// Where the pieces go: DIR when given, else $QUERNHOLLOW_DATA_DIR when set, else a new directory
// of its own under $TMPDIR (or /tmp). Empty and `error` set when none can be had.
std::string DataDirectory(const std::string& given, std::string& error) {
  if (!given.empty()) return given;
  if (const char* env = std::getenv("QUERNHOLLOW_DATA_DIR"); env && *env) return env;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quernhollow-autoplay-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a directory for the pieces (" + pattern + "): " + std::strerror(errno);
    return {};
  }
  return pattern;
}

int Run(const std::vector<std::string>& argv) {
  std::vector<std::string> args;
  std::string given;
  for (size_t i = 0; i < argv.size(); ++i) {
    if (argv[i] == "--data-dir") {
      if (i + 1 >= argv.size() || argv[i + 1].empty()) return qhcli::Fail("autoplay: --data-dir needs a directory");
      given = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  if (args.size() != 1) return qhcli::Fail(std::string("usage: ") + kUsage);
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
  std::string error;
  const std::string dataDir = DataDirectory(given, error);
  if (dataDir.empty()) return qhcli::Fail("autoplay: " + error);
  // Everything this run stores (the projects) goes there.
  setenv("QUERNHOLLOW_DATA_DIR", dataDir.c_str(), 1);
  std::fprintf(stderr, "autoplay: the pieces are saved in %s\n", qh::WoodProfileRepresentation::projectsDirectory().c_str());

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

qhcli::CommandRegistrar reg({"autoplay", kUsage, Run});

}  // namespace
