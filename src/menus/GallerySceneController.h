#pragma once
// The gallery ("Gallery"): the stored projects as tiles; the selected one can be opened in
// the saved-project dialog, edited in the finished-piece scene or removed. Removal asks
// first: one mistaken tap must not delete a player's work.
#include <string>

#include "engine/scene/Component.h"

namespace qh {

class ContentCreator;
class GetContentFromFiles;
class ReadyWoodDialog;
class SceneObject;
class Text;

class GallerySceneController : public Component {
 public:
  qh::ContentCreator* ContentCreator = nullptr;  // found when the scene starts
  qh::ReadyWoodDialog* ReadyWoodDialog = nullptr;
  qh::GetContentFromFiles* GetContentFromFiles = nullptr;
  SceneObject* RemoveDialog = nullptr;  // "Remove NAME?" with yes and no
  Text* RemoveQuestion = nullptr;
  Text* Message = nullptr;              // why an edit or a removal did not happen

  void Start() override;

  void ReturnToMainMenu();
  void Open();
  // Loads the selected project as the current one and opens it in "Ready". A project that
  // cannot be read stays here with the reason on screen.
  void Edit();
  // Asks whether to remove the selected project.
  void Remove();
  // The answer: deletes the project's files and lists the directory again; a file that
  // cannot be deleted leaves the grid as it was, with the reason on screen.
  void RemoveYes();
  void RemoveNo();
  void NextPage();
  void PreviousPage();
  void Dupplicate();

  // The name the removal question is about ("" when none is asked).
  const std::string& pendingRemoval() const { return pending_; }

 private:
  void Say(const std::string& text);
  std::string pending_;
};

}  // namespace qh
