#pragma once
// The player's progress through the level mode; persisted in <data>/GameState/gameState.xml.
#include <cstdint>
#include <string>
#include <string_view>

namespace qh {

class GameState {
 public:
  int32_t LevelNr = 0;            // 0..72; 72 = past the last level
  int32_t completedMaxLevel = 0;  // 72 once every level was completed

  static std::string GameStateDirectory();  // <data>/GameState
  static std::string FilePath();            // <data>/GameState/gameState.xml

  bool IsAllLevelsCompleted() const { return completedMaxLevel != 0; }

  // Raises LevelNr to completedMaxLevel, creates the directory and replaces the file
  // atomically. Throws FileError on failure; the previous file stays intact.
  void SaveToFile();
  // No file: nothing changes. A file that cannot be read as a record throws (FileError or
  // XmlFormatError) and leaves this record unchanged. LevelNr is capped at the last level.
  void LoadFromFile();
  // What a caller that must keep running does: LoadFromFile, and on failure log the error
  // and keep the record in memory. The unreadable file is left for the next save to replace.
  // Returns false when the file could not be read.
  bool TryLoadFromFile();

  std::string ToXml() const;
  // Throws XmlFormatError; `source` names the document in errors.
  static GameState FromXml(std::string_view bytes, const std::string& source);
};

}  // namespace qh
