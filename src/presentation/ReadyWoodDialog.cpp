#include "presentation/ReadyWoodDialog.h"

#include "engine/io/FileSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/ShareClass.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

void ReadyWoodDialog::Show(const std::string& fileName) {
  sceneObject()->SetActive(true);
  const GameMode mode = GlobalSceneController::Get().Mode;
  if (Name && (mode == GameMode::Create || mode == GameMode::Gallery)) Name->text = fileName;
  const std::string picturePath = WoodProfileRepresentation::projectsDirectory() + "/" + fileName + "." +
                                  WoodProfileRepresentation::imageExtension;
  if (ShareClass) {
    ShareClass->name = fileName;
    ShareClass->path = picturePath;
  }
  // The picture as it is on disk: what the gallery lists and what sharing sends.
  auto loaded = std::make_shared<Texture>(1, 1, TextureFormat::RGBA32, false);
  bool ok = false;
  try {
    ok = FileSystem::FileExists(picturePath) && loaded->LoadImage(FileSystem::ReadAllBytes(picturePath));
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    if (Image) Image->texture = nullptr;
    // Else TO PICTURES would store the picture of the project shown before under this name.
    if (ShareClass) ShareClass->currentTexture = nullptr;
    return;
  }
  if (ShareClass) ShareClass->currentTexture = loaded;
  if (Image) {
    Image->sprite = nullptr;
    Image->texture = loaded;
  }
}

void ReadyWoodDialog::Hide() { sceneObject()->SetActive(false); }

}  // namespace qh
