#pragma once
// Pointer events for widgets: a press goes to the topmost raycast target under the pointer
// and from there to the nearest pointer handler on it or its parents; a release over the
// same handler is a click. The mouse is one pointer; each touch is one more (while any
// touch is down the mouse is ignored, since touch screens also report a mouse).
#include <vector>

#include "engine/core/Vec.h"

namespace qh {

class Canvas;
class Component;
class Engine;
class Graphic;
class SceneObject;

struct PointerEventData {
  int pointerId = -1;  // -1 the mouse, else the touch's finger id
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;           // since the last event of this pointer
};

// Mix-in for components that take pointer events.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerClick(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
};

class UiEventSystem {
 public:
  explicit UiEventSystem(Engine& e) : engine_(&e) {}
  // The engine's event system, made on first use.
  static UiEventSystem& For(Engine& e);

  // Runs this frame's pointer events; further calls in the same frame do nothing.
  void Process();
  // Topmost raycast target at a screen point over all loaded canvases, or null.
  Graphic* Raycast(Vec2 screenPoint) const;
  // The handler a press at this point would reach, or null.
  Component* HandlerAt(Vec2 screenPoint) const;
  // True while some pointer is over a widget or holds one pressed.
  bool IsPointerOverUi() const;
  bool IsPointerOverUi(Vec2 screenPoint) const { return Raycast(screenPoint) != nullptr; }
  // The object pressed by a pointer, or null.
  Component* PressedBy(int pointerId) const;

 private:
  struct Press {
    int pointerId;
    SceneObject* object;   // checked for life before use
    Component* handler;
    Vec2 pressPosition;
    Vec2 last;
  };
  bool Alive(SceneObject* o, Component* c) const;
  void Down(int id, Vec2 p);
  void Move(int id, Vec2 p);
  void Up(int id, Vec2 p, bool click);
  Engine* engine_;
  long lastFrame_ = -1;
  std::vector<Press> presses_;
};

bool IsPointerOverUi(Engine& engine);

}  // namespace qh
