#include "presentation/ReadySceneController.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/gfx/MeshComponents.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "presentation/AutoBackground.h"
#include "presentation/ReadyWoodDialog.h"
#include "presentation/SceneriesControler.h"
#include "presentation/ShareClass.h"
#include "presentation/TransformController.h"
#include "presentation/TransformObjectByMouse.h"
#include "progress/GlobalSceneController.h"
#include "progress/LevelCompletedControll.h"
#include "render/WoodProfileRenderer.h"
#include "ui/GameStatements.h"

namespace qh {

void ReadySceneController::Start() {
  auto& global = GlobalSceneController::Get();
  TransformSimple pose;
  auto loadBoth = [&](bool controllerFirst) {
    // The sliders clamp to their ranges and report back; the pose record is loaded last so
    // that a pose outside a slider's range is kept exactly.
    if (controllerFirst) {
      if (TransformController) TransformController->LoadTransformSimple(pose);
      if (TransformObjectByMouse) TransformObjectByMouse->LoadTransformSimple(pose);
    } else {
      if (TransformObjectByMouse) TransformObjectByMouse->LoadTransformSimple(pose);
      if (TransformController) TransformController->LoadTransformSimple(pose);
      if (TransformObjectByMouse) TransformObjectByMouse->LoadTransformSimple(pose);
    }
  };
  if (global.CurrentSceneControllerName == "GallerySceneController") {
    entry_ = Entry::Gallery;
    if (global.CurrentWoodProfile) pose = global.CurrentWoodProfile->TransformSimple;
    loadBoth(false);
    if (SceneriesControler && global.CurrentWoodProfile) SceneriesControler->SetScenery(global.CurrentWoodProfile->SceneryNr);
  } else if (global.Mode != GameMode::Game) {
    entry_ = Entry::Free;
    if (TransformObjectByMouse) {
      TransformObjectByMouse->SetStartTransformSimple();
      pose = TransformObjectByMouse->transformSimple;
    }
    loadBoth(false);
  } else {
    entry_ = Entry::Level;
    const Level level = *global.GetCurrentLevel();
    if (TransformObjectByMouse) {
      if (level.UseDefaultTransform)
        TransformObjectByMouse->SetStartTransformSimple();
      else
        TransformObjectByMouse->SetStartTransformSimple(level.transformSimple);
      pose = TransformObjectByMouse->transformSimple;
    }
    loadBoth(true);
    if (SceneriesControler) SceneriesControler->SetScenery(level.SceneryNr);
    if (LevelCompletedControll) LevelCompletedControll->SetLevelCompletedComponents();
    StartRoutine(SetDone());
  }
  global.CurrentSceneControllerName = "ReadySceneController";
  if (WoodProfileRenderer) {
    WoodProfileRenderer->Painting = false;
    ApplyHandOver();
  }
}

void ReadySceneController::ApplyHandOver() {
  // The piece wears the finished material; a handed-over paint layer goes onto its own copy.
  WoodProfileRenderer->Ready = true;
  WoodProfileRenderer->RefreshMaterial();
  const auto& handOver = GlobalSceneController::Get().PaintingMatRepresentation;
  MeshRenderer* mr = WoodProfileRenderer->meshRenderer ? WoodProfileRenderer->meshRenderer
                                                       : WoodProfileRenderer->GetComponent<MeshRenderer>();
  if (handOver && handOver->mainTexture && mr && mr->material()) handOver->ApplyToMaterial(*mr->material());
}

Routine ReadySceneController::SetDone() {
  co_await WaitEndOfFrame{};
  Done();
}

bool ReadySceneController::Done() {
  auto& global = GlobalSceneController::Get();
  if (!global.CurrentWoodProfile) {
    GameStatements::ShowStatement("There is no project to save.", 3);
    return false;
  }
  WoodProfileRepresentation& project = *global.CurrentWoodProfile;
  const std::string name = project.Name.value_or("");
  if (name.empty()) {
    // Its files would be the hidden ".xml", ".jpg" and "_t.jpg".
    GameStatements::ShowStatement("The piece has no name to save it under.", 3);
    return false;
  }
  // A project "X" beside one named "X_t" (files copied in by hand): X's thumbnail would
  // overwrite X_t's picture, or X_t's picture X's thumbnail. Nothing is written.
  try {
    const std::string other = WoodProfileRepresentation::SharesFilesWith(name);
    if (!other.empty()) {
      GameStatements::ShowStatement("Cannot save " + name + ": its pictures would overwrite those of the project " +
                                        other + ". Nothing was written.",
                                    4);
      return false;
    }
  } catch (const std::exception& e) {
    GameStatements::ShowStatement(std::string("Cannot save the project: ") + e.what(), 4);
    return false;
  }
  if (Logo) Logo->SetActive(true);
  bool ok = true;
  try {
    if (TransformObjectByMouse) project.TransformSimple = TransformObjectByMouse->transformSimple;
    if (SceneriesControler) project.SceneryNr = SceneriesControler->activeSceneryNr;
    // The picture, the thumbnail and the record go in together, the record last: the gallery
    // lists and opens a project by it, so a save that fails on the way leaves the stored
    // project whole as it was, never a new picture beside an old thumbnail or pose.
    FileSystem::CreateDirectories(WoodProfileRepresentation::projectsDirectory());
    const std::string picturePath = WoodProfileRepresentation::ImagePath(name);
    std::vector<uint8_t> pictureJpg, thumbnailJpg;
    if (ShareClass) {
      TexturePtr picture = ShareClass->GenerateImage();
      if (!picture) throw FileError("no picture to write to " + picturePath);
      pictureJpg = picture->EncodeToJPG();
      thumbnailJpg = ThumbnailJpg(*picture, WoodProfileRepresentation::ThumbnailPath(name));
    }
    const std::string record = project.ToXml();
    auto bytes = [](const std::vector<uint8_t>& v) {
      return std::string_view(reinterpret_cast<const char*>(v.data()), v.size());
    };
    std::vector<std::pair<std::string, std::string_view>> files;
    if (ShareClass) {
      files.emplace_back(picturePath, bytes(pictureJpg));
      files.emplace_back(WoodProfileRepresentation::ThumbnailPath(name), bytes(thumbnailJpg));
    }
    files.emplace_back(WoodProfileRepresentation::ProjectPath(name + "." + WoodProfileRepresentation::projectsExtension),
                       record);
    Log::Write(files.back().first);
    FileSystem::WriteTogether(files);
    if (ShareClass) {
      ShareClass->path = picturePath;
      ShareClass->name = name;
    }
  } catch (const std::exception& e) {
    // Nothing is reported as saved that was not; the files of an earlier save stay whole.
    ok = false;
    Log::Write(std::string("saving the project failed: ") + e.what());
    GameStatements::ShowStatement(std::string("Cannot save the project: ") + e.what(), 4);
  }
  if (Logo) {
    Logo->SetActive(false);
    // The backdrop on screen was the picture's render: draw it again without the logo.
    if (auto* ab = scene().FindObjectOfType<AutoBackground>(true)) ab->RefreshImage();
  }
  if (!ok) return false;
  ++saveCount_;
  if (ReadyWoodDialog) ReadyWoodDialog->Show(name);
  return true;
}

std::vector<uint8_t> ReadySceneController::ThumbnailJpg(Texture& texture, const std::string& path) {
  if (texture.width() <= 0 || texture.height() <= 0) throw FileError("no picture for the thumbnail " + path);
  const float aspect = static_cast<float>(texture.width()) / static_cast<float>(texture.height());
  const int h = std::max(1, static_cast<int>(static_cast<float>(kThumbnailWidth) / aspect));
  texture.ResizeBilinear(kThumbnailWidth, h);
  texture.Apply();
  return texture.EncodeToJPG();
}

void ReadySceneController::Back() {
  engine().scenes.LoadScene("Painting");
  if (WoodProfileRenderer) WoodProfileRenderer->Painting = true;
}

void ReadySceneController::SaveProgress() {
  try {
    GlobalSceneController::Get().GameState.SaveToFile();
  } catch (const std::exception& e) {
    Log::Write(std::string("saving the progress failed: ") + e.what());
    // Both callers leave for the menu at once: the message goes there.
    GameStatements::ShowInNextScene(std::string("Cannot save the progress: ") + e.what(), 5);
  }
}

void ReadySceneController::ClickedOnName() {
  auto& global = GlobalSceneController::Get();
  if (global.Mode != GameMode::Game) return;
  global.SetNextLevel();
  SaveProgress();
  engine().scenes.LoadScene("MainMenu");
}

void ReadySceneController::LoadMainMenu() {
  auto& global = GlobalSceneController::Get();
  global.PaintingMatRepresentation.reset();
  if (global.Mode != GameMode::Create && global.Mode != GameMode::Gallery) {
    global.SetNextLevel();
    SaveProgress();
  }
  engine().scenes.LoadScene("MainMenu");
}

}  // namespace qh
