// quernhollow-cli levels: the level catalogue, one tab-separated line per level.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "progress/LevelCollection.h"

namespace {

// Prints the built-in catalogue by turning the values of each level into text and joining them
// with tabs. Numbers go through InvariantNumber. The final flush decides the exit status.
int Run(const std::vector<std::string>& args) {
  if (!args.empty()) return qhcli::Fail("levels takes no arguments");
  using qh::InvariantNumber::FormatFloat;
  using qh::InvariantNumber::FormatInt;
  for (const qh::Level& l : qh::LevelCollection::DefaultLevels()) {
    const auto& t = l.transformSimple;
    // The order here is the output format: thirteen columns, from level number to scale. Moving
    // one shifts the columns for whoever reads the list.
    const std::string fields[] = {
        FormatInt(l.LevelNr),         FormatInt(l.SpriteNr),         FormatInt(l.Shape.materialNumber),
        FormatFloat(l.Shape.width),   FormatFloat(l.Shape.height),   FormatInt(l.SceneryNr),
        FormatFloat(t.position.x),    FormatFloat(t.position.y),     FormatFloat(t.position.z),
        FormatFloat(t.rotation.x),    FormatFloat(t.rotation.y),     FormatFloat(t.rotation.z),
        FormatFloat(t.scale)};
    std::string line;
    for (const std::string& f : fields) {
      if (!line.empty()) line += '\t';
      line += f;
    }
    std::printf("%s\n", line.c_str());
  }
  // printf may only fill a buffer, so a full disk or closed pipe can first show at this flush.
  return std::fflush(stdout) == 0 ? 0 : qhcli::Fail("cannot write the level list");
}

qhcli::CommandRegistrar reg({"levels", "levels", Run});

}  // namespace
