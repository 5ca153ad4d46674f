// Writes the generated wood picture of a material and its blurred spinning picture as JPEGs,
// so that a developer can look at them.
#include <cstdio>
#include <fstream>
#include <string>

#include "cli/Command.h"
#include "content/wood/WoodPictures.h"

namespace {

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk shows in the stream state tested next. A failed
  // open also ends as false, because the write then does nothing.
  f.close();
  return static_cast<bool>(f);
}

int Run(const std::vector<std::string>& args) {
  if (args.size() != 2) return qhcli::Fail("usage: wood-picture NUMBER OUT_PREFIX");
  int number = 0;
  try {
    size_t used = 0;
    number = std::stoi(args[0], &used);
    // stoi stops at the first character it cannot use: for 3abc it reads 3 with used at 1 of 4, so
    // the text is turned down. 0 lies outside the range named in the message below.
    if (used != args[0].size()) number = 0;
  } catch (const std::exception&) {
    number = 0;
  }
  // Has to pass before the pictures are made; the final printf relies on this lookup having
  // succeeded.
  if (!qh::FindWoodKind(number))
    return qhcli::Fail("wood-picture: no material number " + args[0] + " (1 to " +
                       std::to_string(qh::kWoodMaterialCount) + ")");
  qh::TexturePtr picture = qh::WoodPicture(number);
  qh::TexturePtr speed = qh::WoodSpeedPicture(number);
  const std::string a = args[1] + ".jpg", b = args[1] + "_speed.jpg";
  try {
    if (!Write(a, picture->EncodeToJPG(90))) return qhcli::Fail("wood-picture: cannot write " + a);
    if (!Write(b, speed->EncodeToJPG(90))) return qhcli::Fail("wood-picture: cannot write " + b);
  } catch (const std::exception& e) {
    return qhcli::Fail(std::string("wood-picture: ") + e.what());
  }
  std::printf("%s (%s): %s, %s\n", qh::FindWoodKind(number)->name, picture->name.c_str(), a.c_str(), b.c_str());
  return 0;
}

const qhcli::CommandRegistrar reg{{"wood-picture", "wood-picture NUMBER OUT_PREFIX", Run}};

}  // namespace
