#pragma once
// Persistent key -> integer preferences, kept in one small XML file in the data directory.
// Every change is written through at once (atomically), so a preference set is never lost
// to a crash and a torn file never appears. An unreadable file is logged and treated as
// empty; it is replaced by the next successful write.
#include <cstdint>
#include <map>
#include <string>

namespace qh {

class Preferences {
 public:
  // The preferences of the persistent data directory ("preferences.xml").
  static Preferences& Default();
  explicit Preferences(std::string filePath);

  bool HasKey(const std::string& key);
  int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  // Throws FileError when the file cannot be written; the value is kept in memory.
  void SetInt(const std::string& key, int32_t value);
  void DeleteKey(const std::string& key);

  const std::string& filePath() const { return path_; }
  // Forgets the cached values so that the next access reads the file again.
  void Reload() { loaded_ = false; }

 private:
  void EnsureLoaded();
  void Save();
  std::string path_;
  bool loaded_ = false;
  std::map<std::string, int32_t> values_;
};

}  // namespace qh
