#pragma once
// A loaded scene with a piece: profile, mesh holder, renderer, turned mesh and one wood material.
#include <gtest/gtest.h>

#include "engine/gfx/MeshComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "profile/WoodProfile.h"
#include "render/WoodMaterial.h"
#include "render/WoodProfileRenderer.h"

namespace qh::test {

struct PieceFixture : ::testing::Test {
  Engine engine;
  Scene* scene = nullptr;
  SceneObject* piece = nullptr;
  WoodProfile* profile = nullptr;
  MeshFilter* filter = nullptr;
  MeshRenderer* renderer = nullptr;
  WoodMaterial* wood = nullptr;

  // Pieces of a real scene (so that the profile's material lookup sees them), not started.
  template <class R = WoodProfileRenderer>
  R* MakePiece() {
    engine.scenes.Register("t", [](Scene&) {});
    engine.scenes.LoadScene("t");
    engine.scenes.ApplyPending();
    scene = engine.scenes.activeScene();
    SceneObject* mat = scene->CreateObject("WoodMaterial01");
    wood = mat->AddComponent<WoodMaterial>();
    wood->MainTexture = std::make_shared<Texture>(8, 8);
    wood->MainTexture->name = "main";
    wood->SpeedTexture = std::make_shared<Texture>(8, 8);
    wood->SpeedTexture->name = "speed";
    wood->Material = std::make_shared<Material>();
    wood->TransparentMaterial = std::make_shared<Material>(ShaderKind::Transparent);
    wood->PaintingMaterial = std::make_shared<Material>();
    wood->ReadyMaterial = std::make_shared<Material>();
    piece = scene->CreateObject("Piece");
    profile = piece->AddComponent<WoodProfile>();
    filter = piece->AddComponent<MeshFilter>();
    renderer = piece->AddComponent<MeshRenderer>();
    R* r = piece->AddComponent<R>();
    r->profile = profile;
    profile->WoodMaterial = wood;
    return r;
  }
};

}  // namespace qh::test
