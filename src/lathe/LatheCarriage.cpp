#include "lathe/LatheCarriage.h"

#include <cmath>

#include "cutting/Tool.h"
#include "engine/core/Transform.h"
#include "lathe/LatheParts.h"

namespace qh {

float LatheCarriage::CarriageX(float toolX, float minX, float maxX, float width) {
  // The carriage's centre may overhang each end of the piece by 0.2.
  const float a = minX + width * 0.5f - 0.2f;
  const float b = maxX - width * 0.5f + 0.2f;
  float x = a + (toolX - minX) / (maxX - minX) * (b - a);
  // A piece whose extent has no length gives no ratio: keep the carriage at the left end
  // instead of sending it to NaN.
  if (!std::isfinite(x)) return a;
  if (x < a) return a;
  if (x > b) return b;
  return x;
}

void LatheCarriage::Update() {
  if (!Tool || !LathePartFollows(EnableMoving, WoodProfile)) return;
  const float x = CarriageX(Tool->transform().position().x, WoodProfile->MinGlX, WoodProfile->MaxGlX, Width);
  transform().SetPosition({x, WoodProfile->MaxGlY + 0.1f, transform().position().z});
}

}  // namespace qh
