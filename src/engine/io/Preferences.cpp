/*
 * Holds string keys and integer values in a map and mirrors that map to an XML file. Lookups and
 * changes first go through EnsureLoaded, which fills the map from the file on first use; a change
 * then calls Save, which rewrites the whole document from the map. Loading before a change
 * matters, because saving an unfilled map would drop the entries already on disk.
 */
#include "engine/io/Preferences.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Xml.h"

namespace qh {

Preferences& Preferences::Default() {
  // Rebuilt when the data directory changes (tests point it elsewhere).
  static std::unique_ptr<Preferences> prefs;
  std::string path = FileSystem::PersistentDataPath() + "/preferences.xml";
  if (!prefs || prefs->filePath() != path) prefs = std::make_unique<Preferences>(path);
  return *prefs;
}

Preferences::Preferences(std::string filePath) : path_(std::move(filePath)) {}

void Preferences::EnsureLoaded() {
  if (loaded_) return;
  // Set before the read, so a missing or unreadable file is tried once and not again on each
  // access, until Reload clears the flag.
  loaded_ = true;
  values_.clear();
  if (!FileSystem::FileExists(path_)) return;
  try {
    pugi::xml_document doc;
    std::string bytes = FileSystem::ReadAllBytes(path_);
    pugi::xml_node root = Xml::ParseRecord(doc, bytes, "Preferences", path_);
    for (pugi::xml_node e = root.child("Int"); e; e = e.next_sibling("Int")) {
      std::string key = Xml::AttributeText(e, "key");
      if (key.empty()) continue;
      values_[key] = Xml::ReadInt(e);
    }
  } catch (const std::exception& e) {
    // One malformed entry also discards the entries read before it, so the map is never left half
    // filled.
    values_.clear();
    Log::Write(std::string("preferences ignored: ") + e.what());
  }
}

void Preferences::Save() {
  pugi::xml_document doc;
  pugi::xml_node root = Xml::NewRecordDocument(doc, "Preferences");
  for (auto& [k, v] : values_) {
    pugi::xml_node e = root.append_child("Int");
    e.append_attribute("key") = k.c_str();
    e.append_child(pugi::node_pcdata).set_value(std::to_string(v).c_str());
  }
  auto slash = path_.find_last_of('/');
  if (slash != std::string::npos && slash > 0) FileSystem::CreateDirectories(path_.substr(0, slash));
  FileSystem::WriteAllAtomic(path_, Xml::Serialize(doc));
}

bool Preferences::HasKey(const std::string& key) {
  EnsureLoaded();
  return values_.count(key) != 0;
}

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
  EnsureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(const std::string& key, int32_t value) {
  EnsureLoaded();
  values_[key] = value;
  Save();
}

void Preferences::DeleteKey(const std::string& key) {
  EnsureLoaded();
  // Deleting an absent key leaves the file untouched.
  if (values_.erase(key)) Save();
}

}  // namespace qh
