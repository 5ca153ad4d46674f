#pragma once
// A project: the blank, the profile polyline, the pose in its scenery, the scenery and the
// name. The hand-over record between scenes and the content of <data>/LatheProjects/N.xml
// (picture N.jpg and thumbnail N_t.jpg beside it).
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "progress/TransformSimple.h"

namespace qh {

class WoodProfile;

// A project name or file name that would leave the projects directory.
class ProjectNameError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A project whose record cannot be a piece (see PieceFault): "PATH: FAULT".
class PieceLimitError : public std::runtime_error {
 public:
  PieceLimitError(const std::string& path, std::string why)
      : std::runtime_error(path + ": " + why), fault(std::move(why)) {}
  std::string fault;  // what is out of bounds, for the player
};

class WoodProfileRepresentation {
 public:
  int32_t MaterialNumber = 0;
  float Width = 0;
  float Height = 0;
  std::vector<Vec2> Points;
  qh::TransformSimple TransformSimple;
  int32_t SceneryNr = 0;
  std::optional<std::string> Name;  // absent: no "Name" element

  static std::string projectsDirectory();  // <data>/LatheProjects
  static constexpr const char* projectsExtension = "xml";
  static constexpr const char* imageExtension = "jpg";

  // Blank, material and the positions of the profile's Points (not OrientatedPoints);
  // named by GenerateName(); zero pose, scenery 0.
  static WoodProfileRepresentation GetFromWoodProfile(const WoodProfile& profile);
  // By the current mode: Game "Level" + LevelNr ("000"), Create/Gallery today's
  // yyyyMMdd + "_" + counter ("000"), Win the empty text.
  static std::string GenerateName();
  static std::string GenerateName(std::time_t now);  // the local date of `now`
  // The dated name for a given day (yyyyMMdd). Never the name of an existing project.
  static std::string GenerateDatedName(const std::string& date);

  // Width, Height, ReplaceAllPoints, SetMaterialByNr, in that order.
  void SetWoodProfile(WoodProfile& wp) const;

  // Saves as Name + ".xml"; returns the path written. Throws ProjectNameError for a name
  // that would leave the projects directory, FileError when writing fails (the previous
  // file stays intact, never a partly written one).
  std::string SaveWoodToFile() const;
  std::string SaveWoodToFile(const std::string& fileName) const;
  // Reads projectsDirectory/fileName. On any error (missing file, not a project, no
  // "Points", bad number, unsafe Name) throws and leaves this record unchanged.
  void LoadWoodFromFile(const std::string& fileName);
  // The same from any path (the command-line tool's argument).
  void LoadWoodFromPath(const std::string& path);
  // A file larger than this is refused unread: the most points a piece may hold
  // (BlankLimits::kMaxPoints) take about 1 MB, a little more indented.
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  // Empty when the record can be built into a piece and drawn (sizes, point count and
  // positions within BlankLimits), else why not. The file format
  // itself carries any value; what reads a project to show or score it checks this.
  std::string PieceFault() const;
  // LoadWoodFromPath / LoadWoodFromFile, then PieceLimitError naming the file when the
  // record is no piece; this record is unchanged on any error.
  void LoadPieceFromPath(const std::string& path);
  void LoadPieceFromFile(const std::string& fileName);

  WoodProfileRepresentation Clone() const { return *this; }

  std::string ToXml() const;
  static WoodProfileRepresentation FromXml(std::string_view bytes, const std::string& source);

  // Checks a project name (the base of its file names). Ordinary names such as Level007 or
  // 20240131_001 pass; path separators, a name that is "." or "..", NUL and other control
  // characters, and anything that is not UTF-8 text XML can hold are refused.
  static void ValidateName(const std::string& name);
  // Checks a file name within the projects directory and returns its full path.
  static std::string ProjectPath(const std::string& fileName);
  // N.xml, N.jpg, N_t.jpg and the 3D model N.stl of a project name (validated).
  static std::string ProjectFilePath(const std::string& name);
  static std::string ImagePath(const std::string& name);
  static std::string ThumbnailPath(const std::string& name);
  static std::string ModelPath(const std::string& name);
  // Project N's thumbnail N_t.jpg is also the picture of a project named N_t: the stored
  // project whose files the files of `name` would be taken for, or "" when there is none.
  static std::string SharesFilesWith(const std::string& name);
  // Whether N_t.jpg is N's own thumbnail, not the picture of a stored project N_t.
  static bool OwnsThumbnail(const std::string& name);
  // Removes every file the game writes for a project (missing ones are fine), but never a file
  // that is another stored project's. The record goes last: if a removal fails the project is
  // still listed and can be removed again.
  static void DeleteProject(const std::string& name);

  bool operator==(const WoodProfileRepresentation& o) const;
  bool operator!=(const WoodProfileRepresentation& o) const { return !(*this == o); }
};

}  // namespace qh
