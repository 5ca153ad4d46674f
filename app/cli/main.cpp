#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "content/silhouettes/Silhouettes.h"

namespace qhcli {

static std::vector<Command>& Registry() {
  static std::vector<Command> commands;
  return commands;
}

void Register(Command c) { Registry().push_back(std::move(c)); }
const std::vector<Command>& Commands() { return Registry(); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "quernhollow-cli: %s\n", message.c_str());
  return 1;
}

bool ParseScale(const std::string& text, float& out) {
  float v = 0;
  if (!qh::InvariantNumber::ParseFloat(text, v) || !std::isfinite(v) || v <= 0 || v > 1000) return false;
  out = v;
  return true;
}

}  // namespace qhcli

static void Usage(FILE* out) {
  std::fprintf(out, "usage: quernhollow-cli COMMAND [ARGS]\ncommands:\n");
  for (auto& c : qhcli::Commands()) std::fprintf(out, "  %s\n", c.usage.c_str());
}

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past the file-size limit a write then fails with EFBIG and is reported like any other.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  if (argc < 2) {
    Usage(stderr);
    return 1;
  }
  std::string name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    Usage(stdout);
    return 0;
  }
  qh::InstallSilhouettes();  // commands that score levels need the targets
  std::vector<std::string> args(argv + 2, argv + argc);
  for (auto& c : qhcli::Commands())
    if (c.name == name) return c.run(args);
  return qhcli::Fail("unknown command '" + name + "' (try --help)");
}
