/*
 * Acts on the tile selected in the grid, whose name is also the base name of the project's files.
 * Open and Edit act at once, while Remove only stores the name in pending_ and shows the question,
 * which RemoveYes or RemoveNo then ends. A failed edit or removal is logged and explained in
 * Message, and the player stays in the gallery.
 */
#include "menus/GallerySceneController.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "menus/ContentCreator.h"
#include "menus/ContentScript.h"
#include "menus/GetContentFromFiles.h"
#include "presentation/ReadyWoodDialog.h"
#include "progress/GlobalSceneController.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

void GallerySceneController::Start() {
  GlobalSceneController::Get().CurrentSceneControllerName = "GallerySceneController";
  ContentCreator = scene().FindObjectOfType<qh::ContentCreator>(true);
  if (RemoveDialog) RemoveDialog->SetActive(false);
}

void GallerySceneController::ReturnToMainMenu() { engine().scenes.LoadScene("MainMenu"); }

void GallerySceneController::Open() {
  ContentScript* selected = ContentCreator ? ContentCreator->GetSelectedElement() : nullptr;
  if (selected && ReadyWoodDialog) ReadyWoodDialog->Show(selected->Name);
}

void GallerySceneController::Edit() {
  ContentScript* selected = ContentCreator ? ContentCreator->GetSelectedElement() : nullptr;
  if (!selected) return;
  // Loads into a fresh object, so a failed load leaves the global current project untouched.
  auto project = std::make_shared<WoodProfileRepresentation>();
  try {
    project->LoadPieceFromFile(selected->Name + "." + WoodProfileRepresentation::projectsExtension);
  } catch (const PieceLimitError& e) {
    Log::Write(std::string("gallery: cannot edit ") + selected->Name + ": " + e.what());
    Say("Cannot open " + selected->Name + ": " + e.fault + ".");
    return;
  } catch (const std::exception& e) {
    Log::Write(std::string("gallery: cannot edit ") + selected->Name + ": " + e.what());
    // Looked up only after the load has failed, to choose between the two messages: a file that is
    // gone or one that is there but cannot be read.
    const bool gone = !FileSystem::Exists(WoodProfileRepresentation::projectsDirectory() + "/" + selected->Name + "." +
                                          WoodProfileRepresentation::projectsExtension);
    Say("Cannot open " + selected->Name + (gone ? ": its project file is gone." : ": the project file is damaged."));
    return;
  }
  // SAVE there writes the files of this tile: a name inside the file that is missing or is
  // another project's (a renamed or copied file) would write ".xml" or overwrite that project.
  project->Name = selected->Name;
  auto& global = GlobalSceneController::Get();
  global.CurrentWoodProfile = project;
  // A stored project has no paint; a layer still held is that of the piece finished before.
  global.PaintingMatRepresentation.reset();
  engine().scenes.LoadScene("Ready");
}

void GallerySceneController::Remove() {
  ContentScript* selected = ContentCreator ? ContentCreator->GetSelectedElement() : nullptr;
  if (!selected) return;
  // The name is copied now, so the answer applies to the project named in the question even if the
  // selection changes while the dialog is open.
  pending_ = selected->Name;
  if (RemoveQuestion) RemoveQuestion->text = "Remove " + pending_ + "?";
  if (RemoveDialog) RemoveDialog->SetActive(true);
}

void GallerySceneController::RemoveYes() {
  if (RemoveDialog) RemoveDialog->SetActive(false);
  // Copied and cleared before the deletion, so the question is settled whether or not it succeeds;
  // a second yes finds an empty name and deletes nothing.
  const std::string name = pending_;
  pending_.clear();
  if (name.empty()) return;
  try {
    WoodProfileRepresentation::DeleteProject(name);
  } catch (const std::exception& e) {
    Log::Write(std::string("gallery: cannot remove ") + name + ": " + e.what());
    Say("Could not remove " + name + ".");
    return;
  }
  Log::Write("gallery: removed " + name);
  // The grid is rebuilt from the directory and not by taking out one tile, so it shows what is
  // really on disk.
  if (GetContentFromFiles) GetContentFromFiles->GetContentFromDirectory();
}

void GallerySceneController::RemoveNo() {
  pending_.clear();
  if (RemoveDialog) RemoveDialog->SetActive(false);
}

void GallerySceneController::NextPage() { Log::Write("NextPage"); }
void GallerySceneController::PreviousPage() { Log::Write("PreviousPage"); }
void GallerySceneController::Dupplicate() { Log::Write("Dupplicate"); }

void GallerySceneController::Say(const std::string& text) {
  if (Message) Message->text = text;
}

}  // namespace qh
