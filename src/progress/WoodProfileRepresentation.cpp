/*
 * Turns a piece into a record and the record into XML and back, and decides which file names in
 * the projects directory belong to it. Saving runs from GetFromWoodProfile through ToXml to an
 * atomic write; loading runs through FromXml into a temporary that replaces the record only once
 * everything has passed. The piece loaders also check that temporary against the blank's limits.
 * Project names pass ValidateName for their text and ProjectPath for their place in the directory,
 * while naming, sharing and deleting depend on which files are on disk.
 */
#include "progress/WoodProfileRepresentation.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "engine/io/Xml.h"
#include "profile/BlankLimits.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"

namespace qh {

namespace {

// The "000" pattern: at least three digits.
std::string Pad3(int32_t v) {
  // Widened to 64 bits before negating, since the lowest int32_t has no positive counterpart. The
  // sign stays outside the padding: 7 gives "007", -7 gives "-007", and 1234 stays as it is.
  std::string digits = std::to_string(v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// Shows a rejected name without raw control characters.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

Vec3 ReadVec3(pugi::xml_node e) {
  Vec3 v;
  Xml::ReadFloatChild(e, "x", v.x);
  Xml::ReadFloatChild(e, "y", v.y);
  Xml::ReadFloatChild(e, "z", v.z);
  return v;
}

}  // namespace

std::string WoodProfileRepresentation::projectsDirectory() {
  return FileSystem::PersistentDataPath() + "/LatheProjects";
}

namespace {

// Why a name cannot be stored in a project file and used as a file name, or null. Names
// are UTF-8; control characters (C0, DEL, C1) would put line breaks or escapes into file
// names, and characters outside XML 1.0 could not be written back.
const char* NameCharacterFault(const std::string& name) {
  for (size_t i = 0; i < name.size();) {
    unsigned char b = static_cast<unsigned char>(name[i]);
    uint32_t c = 0;
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or an
    // impossible lead. The length test that follows keeps the inner loop from reading past the
    // end. For 0xC3 0xA9, n is 2 and c becomes (3 << 6) | 0x29 = 0xE9.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > name.size()) return "it is not UTF-8 text";
    c = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; k < n; ++k) {
      unsigned char t = static_cast<unsigned char>(name[i + k]);
      if ((t >> 6) != 0x2) return "it is not UTF-8 text";
      c = (c << 6) | (t & 0x3Fu);
    }
    // The least value that needs n bytes, which rules out overlong forms: 0xC0 0x80 decodes to 0,
    // below 0x80, and is refused. Surrogates are refused too, as UTF-8 has no place for them.
    static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return "it is not UTF-8 text";
    if (c == 0) return "it contains a NUL character";
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return "it contains a control character";
    if (c == 0xFFFE || c == 0xFFFF) return "it contains a character XML does not allow";
    i += n;
  }
  return nullptr;
}

}  // namespace

void WoodProfileRepresentation::ValidateName(const std::string& name) {
  // The first reason found is the one reported, as later tests run only while why is null. An
  // empty name has no faulty character and passes.
  const char* why = NameCharacterFault(name);
  if (!why && (name.find('/') != std::string::npos || name.find('\\') != std::string::npos))
    why = "it contains a path separator";
  // "vase..final" is an ordinary name; only a whole "." or ".." names a directory.
  if (!why && (name == "." || name == "..")) why = "it is not a file name";
  if (why) throw ProjectNameError("project name '" + Printable(name) + "' is not allowed: " + why);
}

std::string WoodProfileRepresentation::ProjectPath(const std::string& fileName) {
  const char* why = nullptr;
  if (fileName.empty() || fileName == "." || fileName == "..")
    why = "it is not a file name";
  else if (fileName.find('\0') != std::string::npos)
    why = "it contains a NUL character";
  else if (fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos)
    why = "it contains a path separator";
  if (why) throw ProjectNameError("project file name '" + Printable(fileName) + "' is not allowed: " + why);
  return projectsDirectory() + "/" + fileName;
}

std::string WoodProfileRepresentation::ProjectFilePath(const std::string& name) {
  // The bare name is checked before the extension hides it: ".." would become "...xml", which
  // ProjectPath accepts.
  ValidateName(name);
  return ProjectPath(name + "." + projectsExtension);
}

std::string WoodProfileRepresentation::ImagePath(const std::string& name) {
  ValidateName(name);
  return ProjectPath(name + "." + imageExtension);
}

std::string WoodProfileRepresentation::ThumbnailPath(const std::string& name) {
  ValidateName(name);
  return ProjectPath(name + "_t." + imageExtension);
}

std::string WoodProfileRepresentation::ModelPath(const std::string& name) {
  ValidateName(name);
  return ProjectPath(name + ".stl");
}

std::string WoodProfileRepresentation::SharesFilesWith(const std::string& name) {
  // The clash runs both ways. For "vase" with a stored "vase_t", the thumbnail of the first is the
  // picture of the second, so "vase_t" comes back; for "vase_t" with a stored "vase", the answer
  // is "vase". The size test below leaves out a bare "_t", whose base would be empty.
  if (!OwnsThumbnail(name)) return name + "_t";
  static const std::string kThumb = "_t";
  if (name.size() > kThumb.size() && name.compare(name.size() - kThumb.size(), kThumb.size(), kThumb) == 0) {
    const std::string base = name.substr(0, name.size() - kThumb.size());
    try {
      if (FileSystem::FileExists(ProjectFilePath(base))) return base;
    } catch (const ProjectNameError&) {
      // "._t": its base names no project.
    }
  }
  return "";
}

bool WoodProfileRepresentation::OwnsThumbnail(const std::string& name) {
  // The record decides, not the picture: N_t counts as a project once its XML file exists.
  return !FileSystem::FileExists(ProjectFilePath(name + "_t"));
}

void WoodProfileRepresentation::DeleteProject(const std::string& name) {
  // The paths are built before anything is removed, so a refused name throws with the files
  // untouched.
  const std::string xml = ProjectFilePath(name);
  std::vector<std::string> files{ImagePath(name), ModelPath(name)};
  if (OwnsThumbnail(name)) files.push_back(ThumbnailPath(name));
  for (const std::string& path : files) FileSystem::Delete(path);
  FileSystem::Delete(xml);
}

WoodProfileRepresentation WoodProfileRepresentation::GetFromWoodProfile(const WoodProfile& profile) {
  WoodProfileRepresentation r;
  r.Width = profile.Width;
  r.Height = profile.Height;
  r.MaterialNumber = profile.WoodMaterialNr;
  // A profile without a point list gives a record with no points.
  if (profile.Points) {
    r.Points.reserve(profile.Points->size());
    for (auto& p : *profile.Points) r.Points.push_back(p->position);
  }
  r.Name = GenerateName();
  return r;
}

std::string WoodProfileRepresentation::GenerateName() { return GenerateName(std::time(nullptr)); }

std::string WoodProfileRepresentation::GenerateName(std::time_t now) {
  auto& global = GlobalSceneController::Get();
  switch (global.Mode) {
    case GameMode::Game:
      // The name depends on the level alone, so saving level 7 again under "Level007" replaces the
      // earlier file.
      return "Level" + Pad3(global.GameState.LevelNr);
    case GameMode::Create:
    case GameMode::Gallery: {
      std::tm local{};
      localtime_r(&now, &local);
      char date[16];
      std::strftime(date, sizeof date, "%Y%m%d", &local);
      return GenerateDatedName(date);
    }
    default:
      return "";
  }
}

std::string WoodProfileRepresentation::GenerateDatedName(const std::string& date) {
  std::string dir = projectsDirectory();
  std::vector<std::string> files;
  try {
    files = FileSystem::ListFiles(dir, date + "_*." + projectsExtension);
  } catch (const FileError& e) {
    // A name is still wanted (the menu and the turning scene hand one on); the check below
    // keeps it off any stored project, and the save itself reports the directory's fault.
    Log::Write(std::string("naming the project: ") + e.what());
  }
  int32_t counter = 1;
  if (!files.empty()) {
    const std::string& last = files.back();  // sorted ascending
    int32_t n = 0;
    // The last seven characters are three digits and ".xml": "_007.xml" gives 7, so the counter
    // becomes 8. Once "_1000.xml" exists, "_999.xml" still sorts last; the counter lands on 1000
    // again and the loop below moves it to 1001. Text that is no number restarts the count at 1.
    if (last.size() < 7 || !InvariantNumber::ParseInt(std::string_view(last).substr(last.size() - 7, 3), n)) n = 0;
    counter = n + 1;
  }
  // The counter rule alone can land on a taken name (past 999 saves a day, or a stray file
  // sorting last): never hand out the name of a stored project.
  std::string name = date + "_" + Pad3(counter);
  while (FileSystem::Exists(dir + "/" + name + "." + projectsExtension)) name = date + "_" + Pad3(++counter);
  return name;
}

void WoodProfileRepresentation::SetWoodProfile(WoodProfile& wp) const {
  wp.Width = Width;
  wp.Height = Height;
  wp.ReplaceAllPoints(Points);
  wp.SetMaterialByNr(MaterialNumber);
}

std::string WoodProfileRepresentation::ToXml() const {
  // Written straight as text: every save and every hand-over to the finished piece writes it.
  Xml::RecordWriter w("WoodProfileRepresentation");
  w.Int("MaterialNumber", MaterialNumber);
  w.Float("Width", Width);
  w.Float("Height", Height);
  // Written even when there are no points, since FromXml refuses a record without this element.
  w.Open("Points");
  for (const Vec2& p : Points) {
    w.Open("Vector2");
    w.Float("x", p.x);
    w.Float("y", p.y);
    w.Close("Vector2");
  }
  w.Close("Points");
  w.Open("TransformSimple");
  for (const auto& [name, v] : {std::pair{"position", TransformSimple.position}, std::pair{"rotation", TransformSimple.rotation}}) {
    w.Open(name);
    w.Float("x", v.x);
    w.Float("y", v.y);
    w.Float("z", v.z);
    w.Close(name);
  }
  w.Float("scale", TransformSimple.scale);
  w.Close("TransformSimple");
  w.Int("SceneryNr", SceneryNr);
  if (Name) w.Text("Name", *Name);
  return w.Finish();
}

WoodProfileRepresentation WoodProfileRepresentation::FromXml(std::string_view bytes, const std::string& source) {
  pugi::xml_document doc;
  pugi::xml_node root = Xml::ParseRecord(doc, bytes, "WoodProfileRepresentation", source);
  WoodProfileRepresentation r;
  try {
    Xml::ReadIntChild(root, "MaterialNumber", r.MaterialNumber);
    Xml::ReadFloatChild(root, "Width", r.Width);
    Xml::ReadFloatChild(root, "Height", r.Height);
    pugi::xml_node points = Xml::Child(root, "Points");
    if (!points) throw XmlFormatError("the project has no <Points> element");
    for (pugi::xml_node v = points.child("Vector2"); v; v = v.next_sibling("Vector2")) {
      Vec2 p;
      Xml::ReadFloatChild(v, "x", p.x);
      Xml::ReadFloatChild(v, "y", p.y);
      r.Points.push_back(p);
    }
    if (pugi::xml_node t = Xml::Child(root, "TransformSimple")) {
      if (pugi::xml_node e = Xml::Child(t, "position")) r.TransformSimple.position = ReadVec3(e);
      if (pugi::xml_node e = Xml::Child(t, "rotation")) r.TransformSimple.rotation = ReadVec3(e);
      Xml::ReadFloatChild(t, "scale", r.TransformSimple.scale);
    }
    Xml::ReadIntChild(root, "SceneryNr", r.SceneryNr);
    if (pugi::xml_node n = Xml::Child(root, "Name")) {
      r.Name = Xml::Text(n);
      ValidateName(*r.Name);
    }
  } catch (const std::exception& e) {
    // A refused Name is thrown as ProjectNameError but leaves here as XmlFormatError, so callers
    // see one type with the source in front for faults found in the fields. ParseRecord is given
    // the source itself and stays outside the try.
    throw XmlFormatError(source + ": " + e.what());
  }
  return r;
}

std::string WoodProfileRepresentation::SaveWoodToFile() const {
  return SaveWoodToFile(Name.value_or("") + "." + projectsExtension);
}

std::string WoodProfileRepresentation::SaveWoodToFile(const std::string& fileName) const {
  // The stored Name is checked even when the file is called something else, because FromXml would
  // refuse to load a record whose Name fails.
  if (Name) ValidateName(*Name);
  // Without a Name the file is just ".xml", which has no name part to check.
  if (fileName != std::string(".") + projectsExtension) {
    // The name part of N.xml must pass the name check too ("a..b.xml").
    std::string base = fileName;
    // Only with the extension taken off does "...xml" show as "..", which ValidateName refuses. A
    // file name without the extension is checked whole.
    std::string ext = std::string(".") + projectsExtension;
    if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0)
      base.resize(base.size() - ext.size());
    ValidateName(base);
  }
  std::string path = ProjectPath(fileName);
  Log::Write(path);
  // The name checks are all done by now, so a refused name creates neither directory nor file.
  FileSystem::CreateDirectories(projectsDirectory());
  FileSystem::WriteAllAtomic(path, ToXml());
  return path;
}

void WoodProfileRepresentation::LoadWoodFromFile(const std::string& fileName) { LoadWoodFromPath(ProjectPath(fileName)); }

void WoodProfileRepresentation::LoadWoodFromPath(const std::string& path) {
  WoodProfileRepresentation read = FromXml(FileSystem::ReadAllBytes(path, kMaxFileBytes), path);
  *this = std::move(read);
}

std::string WoodProfileRepresentation::PieceFault() const {
  // All three checks run while the list is built; the first fault in the order width, height,
  // points is returned.
  for (std::string fault : {BlankLimits::SizeFault("Width", Width), BlankLimits::SizeFault("Height", Height),
                            BlankLimits::PointsFault(Points)})
    if (!fault.empty()) return fault;
  return {};
}

void WoodProfileRepresentation::LoadPieceFromPath(const std::string& path) {
  WoodProfileRepresentation read;
  read.LoadWoodFromPath(path);
  std::string fault = read.PieceFault();
  if (!fault.empty()) throw PieceLimitError(path, fault);
  *this = std::move(read);
}

void WoodProfileRepresentation::LoadPieceFromFile(const std::string& fileName) { LoadPieceFromPath(ProjectPath(fileName)); }

bool WoodProfileRepresentation::operator==(const WoodProfileRepresentation& o) const {
  // Floats compare exactly, so a record whose Width is NaN is unequal even to itself. An absent
  // Name differs from an empty one.
  return MaterialNumber == o.MaterialNumber && Width == o.Width && Height == o.Height && Points == o.Points &&
         TransformSimple == o.TransformSimple && SceneryNr == o.SceneryNr && Name == o.Name;
}

}  // namespace qh
