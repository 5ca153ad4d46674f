/*
 * Builds the list of blanks on offer, longer as the levels advance. Start asks the global
 * controller for the range of the current level, and ShapesForRange turns that index into a fresh
 * list that replaces woodShapes.
 */
#include "progress/ShapeCollection.h"

#include "progress/GlobalSceneController.h"

namespace qh {

namespace {

WoodShape S(const char* name, int32_t material, float width, float height) {
  WoodShape s;
  s.name = name;
  s.materialNumber = material;
  s.width = width;
  s.height = height;
  return s;
}

}  // namespace

std::vector<WoodShape> ShapeCollection::ShapesForRange(int32_t rangeIndex) {
  std::vector<WoodShape> shapes = {
      S("wood 1", 1, 5, 1.5f),  S("wood 2", 1, 5, 0.8f),   S("wood 3", 2, 5, 1.5f),
      S("wood 4", 1, 2, 2.5f),  S("wood 5", 3, 5, 1),      S("wood 6", 3, 4, 2.5f),
      S("wood 7", 4, 2, 2),     S("wood 8", 4, 5, 1),      S("wood 9", 5, 5.5f, 2),
      S("wood 10", 6, 4, 2.5f), S("wood 11", 7, 4.5f, 1.8f), S("wood 12", 8, 5, 2.5f),
  };
  // Later tiers are appended behind the earlier ones, so a blank keeps its position when more
  // unlock: index 0 gives 12 entries, 1 gives 19, and 2 or more gives 22.
  if (rangeIndex < 1) return shapes;
  for (WoodShape s : {S("epoxy 1", 9, 5, 1.5f), S("epoxy 2", 10, 5, 2), S("epoxy 3", 14, 4, 1.3f),
                      S("epoxy 4", 15, 5, 2.5f), S("epoxy 5", 16, 4, 1.5f), S("epoxy 6", 17, 5, 1.5f),
                      S("epoxy 7", 18, 5, 2)})
    shapes.push_back(s);
  if (rangeIndex < 2) return shapes;
  for (WoodShape s : {S("silver", 11, 5, 2), S("iron", 12, 5, 2), S("gold", 13, 4, 1.5f)}) shapes.push_back(s);
  return shapes;
}

void ShapeCollection::Start() {
  auto& global = GlobalSceneController::Get();
  woodShapes = ShapesForRange(global.LevelCollection.GetRange(global.GameState.LevelNr));
}

}  // namespace qh
