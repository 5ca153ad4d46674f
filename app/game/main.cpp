// The game executable (see GameApp.h for its command line).
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "GameApp.h"
#include "content/silhouettes/Silhouettes.h"

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past the file-size limit a write then fails with EFBIG and is reported like any other.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  qhgame::GameOptions options;
  std::string error;
  if (!qhgame::ParseGameOptions(args, options, error)) {
    std::fprintf(stderr, "quernhollow: %s\n", error.c_str());
    return 1;
  }
  qh::InstallSilhouettes();
  return qhgame::RunGame(options);
}
