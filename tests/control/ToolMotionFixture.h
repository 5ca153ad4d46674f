#pragma once
// A piece on the lathe axis and a tool under its parent, both at z = 0 in front of the
// control fixture's camera, with the motion component wired as the turning scene wires it.
#include "control/ControlFixture.h"
#include "control/MoveToolByMouse.h"
#include "cutting/Tool.h"
#include "cutting/ToolCuttingComponent.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"

namespace qh::testing {

class ToolMotionFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    SceneObject* pieceObj = scene->CreateObject("Piece");
    profile = pieceObj->AddComponent<WoodProfile>();
    profile->Width = 5;
    profile->Height = 2;
    profile->GenerateStartPoints(5);
    cutting = scene->CreateObject("Cutting")->AddComponent<ToolCuttingComponent>();
    cutting->Profile = profile;
    cutting->enabled = false;  // the wood keeps its shape: these tests look at the motion alone
    parent = scene->CreateObject("ToolParent");
    SceneObject* toolObj = scene->CreateObject("Tool", &parent->transform);
    tool = toolObj->AddComponent<Tool>();
    tool->ToolTypeSelect = ToolTypeEnum::Narrow;
    tool->ToolCuttingComponent = cutting;
    tool->GenerateToolPoints();
    cutting->Tool = tool;
    motion = toolObj->AddComponent<MoveToolByMouse>();
    motion->Tool = tool;
    motion->Camera = camera;
    motion->PlaneNormal = {0, 0, 1};
    PlaceTipAt(1, -4);
    Frame();  // starts
  }
  // Puts the Narrow tool's cutting end (its top, y = 2 tool-local) at the given height.
  void PlaceTipAt(float x, float tipY) {
    tool->transform().SetPosition({x, tipY - tool->height, 0});
    tool->lastPosition = tool->transform().position();
  }
  // One motion step toward target with frame time dt, as the pointer or a knob would ask.
  void Step(Vec3 target, float dt = 0.02f) {
    engine.time.deltaTime = dt;
    motion->goToPosition = target;
    motion->GoToPosition();
  }
  Vec3 ToolPos() const { return tool->transform().position(); }

  WoodProfile* profile = nullptr;
  ToolCuttingComponent* cutting = nullptr;
  SceneObject* parent = nullptr;
  Tool* tool = nullptr;
  MoveToolByMouse* motion = nullptr;
};

}  // namespace qh::testing
