#pragma once
// Internal: the widgets of the loaded canvases in drawing order, laid out for this frame.
#include <functional>

namespace qh {

class Canvas;
class Engine;
class Graphic;

void WalkUi(const Engine& engine, const std::function<void(Canvas&, Graphic&)>& visit);

}  // namespace qh
