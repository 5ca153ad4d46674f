// quernhollow-cli new-project MATERIAL WIDTH HEIGHT: a free-mode project of an uncut blank,
// saved into the data directory like the game saves one.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "engine/io/InvariantNumber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "profile/BlankLimits.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"
#include "render/WoodMaterial.h"

namespace {

// The material numbers the game has pictures for.
constexpr int kFirstMaterial = 1;
// Both ends of the range are accepted, so 24 passes and 25 is refused.
constexpr int kLastMaterial = 24;

// The three values are checked in order and the first bad one is reported; nothing is built or
// saved until they have all passed.
int Run(const std::vector<std::string>& args) {
  if (args.size() != 3) return qhcli::Fail("usage: new-project MATERIAL WIDTH HEIGHT");
  int32_t material = 0;
  float width = 0, height = 0;
  if (!qh::InvariantNumber::ParseInt(args[0], material) || material < kFirstMaterial || material > kLastMaterial)
    return qhcli::Fail("MATERIAL must be a whole number from " + std::to_string(kFirstMaterial) + " to " +
                       std::to_string(kLastMaterial) + ", not '" + args[0] + "'");
  // SizeFault returns an empty string for an acceptable size, hence the negated empty() as the
  // sign of a fault. It is asked only once the text has parsed, so it sees a real number.
  if (!qh::InvariantNumber::ParseFloat(args[1], width) || !qh::BlankLimits::SizeFault("WIDTH", width).empty())
    return qhcli::Fail("WIDTH must be a number from " + qh::InvariantNumber::FormatFloat(qh::BlankLimits::kMinSize) +
                       " to " + qh::InvariantNumber::FormatFloat(qh::BlankLimits::kMaxSize) + ", not '" + args[1] + "'");
  if (!qh::InvariantNumber::ParseFloat(args[2], height) || !qh::BlankLimits::SizeFault("HEIGHT", height).empty())
    return qhcli::Fail("HEIGHT must be a number from " + qh::InvariantNumber::FormatFloat(qh::BlankLimits::kMinSize) +
                       " to " + qh::InvariantNumber::FormatFloat(qh::BlankLimits::kMaxSize) + ", not '" + args[2] + "'");

  // A scene with the material's object, so that the blank takes its material the way the
  // turning scene gives it one.
  qh::Engine engine;
  // The setup function is empty because the two objects are added by hand below. ApplyPending has
  // to run before activeScene is asked for, as the load is only pending until then.
  engine.scenes.Register("NewProject", [](qh::Scene&) {});
  engine.scenes.LoadScene("NewProject");
  engine.scenes.ApplyPending();
  qh::Scene* scene = engine.scenes.activeScene();
  // The object carries the name MaterialName gives for this number and exists before
  // ApplyWoodShape runs, so that the blank can find its material. A different name or a later
  // creation would break that link.
  scene->CreateObject(qh::WoodProfile::MaterialName(material))->AddComponent<qh::WoodMaterial>();
  auto* profile = scene->CreateObject("Form")->AddComponent<qh::WoodProfile>();

  qh::WoodShape shape;
  shape.materialNumber = material;
  shape.width = width;
  shape.height = height;
  profile->ApplyWoodShape(shape);

  auto& global = qh::GlobalSceneController::Get();
  // The mode lives in the shared controller and is set before the record is made and saved, so
  // that the project counts as a free-mode one and not as a level's.
  global.Mode = qh::GameMode::Create;
  try {
    qh::WoodProfileRepresentation record = qh::WoodProfileRepresentation::GetFromWoodProfile(*profile);
    // Saving picks the file itself and returns its path. That path is the only thing printed on
    // stdout, so a script can pass it on to another command.
    std::string path = record.SaveWoodToFile();
    std::printf("%s\n", path.c_str());
  } catch (const std::exception& e) {
    return qhcli::Fail(e.what());
  }
  return 0;
}

qhcli::CommandRegistrar reg({"new-project", "new-project MATERIAL WIDTH HEIGHT", Run});

}  // namespace
