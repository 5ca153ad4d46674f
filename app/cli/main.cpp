/*
 * Holds the command registry, the helpers that commands share for errors, scales, sizes and
 * picture names, and the dispatch from the command line. Commands have to be registered before
 * main looks for the name; the matching one receives the arguments after its name, and its return
 * value becomes the exit status.
 */
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/gfx/Texture.h"
#include "engine/io/InvariantNumber.h"
#include "content/silhouettes/Silhouettes.h"

namespace qhcli {

// A static inside the function is built on first use, so registrars in other source files can run
// before main in whatever order.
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

// Nine characters suffice for 8192x8192 and keep stol from overflowing. Digits on both sides of a
// single x are checked before it runs, so it cannot throw on bad text; on false the outputs stay
// untouched.
bool ParseSize(const std::string& v, int minSide, int& width, int& height) {
  const size_t x = v.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= v.size() || v.size() > 9) return false;
  if (v.find_first_not_of("0123456789x") != std::string::npos || v.find('x', x + 1) != std::string::npos) return false;
  const long w = std::stol(v.substr(0, x)), h = std::stol(v.substr(x + 1));
  if (w < minSide || h < minSide || w > 8192 || h > 8192) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

static std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.'), slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: out.d/vase has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return ext;
}

bool HasExtension(const std::string& path, const char* ext) { return Extension(path) == ext; }

std::string PictureNameFault(const std::string& path) {
  if (HasExtension(path, ".png") || HasExtension(path, ".jpg") || HasExtension(path, ".jpeg")) return "";
  return "the picture '" + path + "' must end in .jpg or .jpeg (JPEG) or .png (PNG)";
}

// Any name but .png gives JPEG, so run PictureNameFault first to turn other endings away.
std::vector<uint8_t> PictureBytes(const qh::Texture& picture, const std::string& path) {
  return HasExtension(path, ".png") ? picture.EncodeToPNG() : picture.EncodeToJPG(90);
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
  // With duplicate names the one registered first runs.
  for (auto& c : qhcli::Commands())
    if (c.name == name) return c.run(args);
  return qhcli::Fail("unknown command '" + name + "' (try --help)");
}
