/*
 * Turns directory listings into grid tiles in two ways. The project listing filters and sorts the
 * names, clears the grid, adds a tile for each name with its thumbnail if there is one, and lays
 * everything out once at the end. The picture listing is a routine that adds one tile per frame
 * and lays the grid out after each. Both report a failed listing through the log and onError and
 * go on with an empty list, so the old tiles are cleared all the same.
 */
#include "menus/GetContentFromFiles.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileSystem.h"
#include "menus/ContentCreator.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

void GetContentFromFiles::GetContentFromDirectory() {
  GetContentFromDirectory(WoodProfileRepresentation::projectsDirectory(), WoodProfileRepresentation::projectsExtension);
}

void GetContentFromFiles::GetContentFromDirectory(const std::string& directoryPath, const std::string& ext) {
  if (!contentCreator) return;
  std::vector<std::string> files;
  try {
    files = FileSystem::ListFiles(directoryPath, "*." + ext);
  } catch (const FileError& e) {
    Log::Write(std::string("gallery: ") + e.what());
    if (onError) onError(std::string("Cannot list the projects: ") + e.what());
  }
  std::vector<std::string> names;
  for (const std::string& path : files) {
    const std::string file = FileSystem::FileName(path);
    // Cuts off the extension and its dot, which the search pattern asked for: with "xml",
    // "Bowl.xml" keeps 8 - 4 = 4 characters, "Bowl".
    std::string name = file.substr(0, file.size() - (ext.size() + 1));
    // Only names the game can open and remove are tiles; the file itself stays untouched.
    if (name.empty()) continue;  // the hidden ".xml": a project of no name cannot be saved
    try {
      // A bad name is reported by an exception, caught inside the loop so that one odd file does
      // not stop the others from being listed.
      WoodProfileRepresentation::ValidateName(name);
    } catch (const std::exception& e) {
      Log::Write(std::string("gallery: not listed: ") + e.what());
      continue;
    }
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), std::greater<>());
  contentCreator->DeleteAllContents();
  for (const std::string& name : names) {
    const std::string thumbnail =
        directoryPath + "/" + name + "_t." + WoodProfileRepresentation::imageExtension;
    // Beside a project named N_t, N_t.jpg is that project's picture, not N's thumbnail.
    const bool own = !FileSystem::FileExists(directoryPath + "/" + name + "_t." + ext);
    SpritePtr sprite = own && FileSystem::FileExists(thumbnail) ? GetSpriteFromFile(thumbnail) : nullptr;
    Log::Write("Gallery: " + name + (sprite ? " with its thumbnail" : " without a thumbnail"));
    contentCreator->AddContent(sprite, name);
  }
  contentCreator->RefreshContentsPositions();
}

SpritePtr GetContentFromFiles::GetSpriteFromFile(const std::string& path) {
  auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGBA32, false);
  try {
    if (!texture->LoadImage(FileSystem::ReadAllBytes(path))) {
      Log::Write("gallery: " + path + " is not a picture");
      return nullptr;
    }
  } catch (const std::exception& e) {
    Log::Write(std::string("gallery: ") + e.what());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = FileSystem::FileName(path);
  sprite->texture = texture;
  // The size is read only after the load, because the texture was created as 1 x 1.
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  sprite->rect = Rect(0, 0, w, h);
  sprite->pixelsPerUnit = 100;
  // The tight outline of an opaque picture is its rectangle.
  const float hw = w / 200, hh = h / 200;
  sprite->vertices = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  return sprite;
}

void GetContentFromFiles::GetImagesFromDirectory(const std::string& directoryPath) {
  StartRoutine(AddImagesOneByOne(directoryPath));
}

// The path is taken by value because the routine goes on over later frames, when a string referred
// to in the caller could be gone.
Routine GetContentFromFiles::AddImagesOneByOne(std::string directoryPath) {
  std::vector<std::string> files;
  try {
    files = FileSystem::ListFiles(directoryPath, "*.jpg");
  } catch (const FileError& e) {
    Log::Write(std::string("gallery: ") + e.what());
    if (onError) onError(std::string("Cannot list the pictures: ") + e.what());
  }
  if (contentCreator) contentCreator->DeleteAllContents();
  int added = 0;
  for (const std::string& path : files) {
    // Checked on each pass, since the grid pointer may have been changed while the routine waited
    // for the next frame.
    if (!contentCreator || added >= kMaxImages) break;
    contentCreator->AddContent(GetSpriteFromFile(path), FileSystem::FileName(path));
    contentCreator->RefreshContentsPositions();
    ++added;
    co_await WaitNextFrame{};
  }
}

}  // namespace qh
