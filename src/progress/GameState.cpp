#include "progress/GameState.h"

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Xml.h"
#include "progress/GlobalSceneController.h"

namespace qh {

std::string GameState::GameStateDirectory() { return FileSystem::PersistentDataPath() + "/GameState"; }

std::string GameState::FilePath() { return GameStateDirectory() + "/gameState.xml"; }

std::string GameState::ToXml() const {
  pugi::xml_document doc;
  pugi::xml_node root = Xml::NewRecordDocument(doc, "GameState");
  Xml::AppendInt(root, "LevelNr", LevelNr);
  Xml::AppendInt(root, "completedMaxLevel", completedMaxLevel);
  return Xml::Serialize(doc);
}

GameState GameState::FromXml(std::string_view bytes, const std::string& source) {
  pugi::xml_document doc;
  pugi::xml_node root = Xml::ParseRecord(doc, bytes, "GameState", source);
  GameState s;
  try {
    Xml::ReadIntChild(root, "LevelNr", s.LevelNr);
    Xml::ReadIntChild(root, "completedMaxLevel", s.completedMaxLevel);
    // A level below 0 would name projects "Level-005"; no save ever writes one.
    if (s.LevelNr < 0) throw XmlFormatError("LevelNr " + std::to_string(s.LevelNr) + " is negative");
    if (s.completedMaxLevel < 0)
      throw XmlFormatError("completedMaxLevel " + std::to_string(s.completedMaxLevel) + " is negative");
  } catch (const XmlFormatError& e) {
    throw XmlFormatError(source + ": " + e.what());
  }
  return s;
}

void GameState::SaveToFile() {
  if (LevelNr < completedMaxLevel) LevelNr = completedMaxLevel;
  FileSystem::CreateDirectories(GameStateDirectory());
  const std::string path = FilePath();
  // Progress that could not be read (damaged, or from another version) is kept, not replaced.
  std::string old;
  bool readable = true;
  try {
    if (FileSystem::FileExists(path)) {
      old = FileSystem::ReadAllBytes(path);
      FromXml(old, path);
    }
  } catch (const FileError&) {
    // Not even readable as bytes: there is nothing to keep.
  } catch (const std::exception&) {
    readable = false;
  }
  if (!readable) {
    FileSystem::WriteAllAtomic(path + ".unreadable", old);
    Log::Write("progress: the unreadable " + path + " is kept as " + path + ".unreadable");
  }
  FileSystem::WriteAllAtomic(path, ToXml());
}

void GameState::LoadFromFile() {
  std::string path = FilePath();
  if (!FileSystem::Exists(path)) return;
  // Two numbers; a file of more than a megabyte is no progress file.
  GameState read = FromXml(FileSystem::ReadAllBytes(path, size_t{1} << 20), path);
  LevelNr = read.LevelNr;
  completedMaxLevel = read.completedMaxLevel;
  int32_t last = GlobalSceneController::Get().LevelCollection.GetLastLevelNo();
  if (LevelNr >= last) LevelNr = last;
  // Saving raises the level to this one: past the catalogue it names levels that do not exist.
  if (completedMaxLevel > last) completedMaxLevel = last;
}

bool GameState::TryLoadFromFile() {
  try {
    LoadFromFile();
    return true;
  } catch (const std::exception& e) {
    Log::Write(std::string("progress file not loaded, keeping level ") + std::to_string(LevelNr) + ": " + e.what());
    return false;
  }
}

}  // namespace qh
