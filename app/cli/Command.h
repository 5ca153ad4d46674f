#pragma once
// Subcommands of quernhollow-cli. Each cli/*.cpp registers its own with a static
// CommandRegistrar, so adding a command touches no shared list.
#include <cstdint>
#include <string>
#include <vector>

namespace qh {
class Texture;
}

namespace qhcli {

struct Command {
  std::string name;
  std::string usage;  // "levels", "render PROJECT_FILE OUT.jpg [--size WxH]"
  // Arguments after the command name. Returns the exit status; print errors as one line on stderr.
  int (*run)(const std::vector<std::string>& args);
};

void Register(Command c);
const std::vector<Command>& Commands();

struct CommandRegistrar {
  explicit CommandRegistrar(Command c) { Register(std::move(c)); }
};

// One-line error on stderr; returns 1.
int Fail(const std::string& message);

// --scale MM_PER_UNIT: finite, above 0, at most 1000.
bool ParseScale(const std::string& text, float& out);
// --size WIDTHxHEIGHT: digits only, each side from minSide to 8192.
bool ParseSize(const std::string& text, int minSide, int& width, int& height);
// Whether the file name's extension is `ext` (".png"), in any case.
bool HasExtension(const std::string& path, const char* ext);
// Empty when the file name ends in .png, .jpg or .jpeg (any case), else why it is refused:
// a picture named otherwise would be bytes of one format under the name of another.
std::string PictureNameFault(const std::string& path);
// The picture in the format its file name asks for: PNG for ".png", else JPEG.
std::vector<uint8_t> PictureBytes(const qh::Texture& picture, const std::string& path);

}  // namespace qhcli
