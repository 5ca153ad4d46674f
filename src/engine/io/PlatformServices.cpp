/*
 * Carries out requests to save a picture, share a file or open an address, with fallbacks that
 * refuse and give a reason. PlatformServicesOf picks the implementation registered on the engine,
 * or a shared one that opens nothing. The desktop version writes pictures through FileSystem and
 * passes files and addresses to an opener process through Launch, which keeps process ids in
 * children_ until ReapChildren drops them. The recording version stores each request and answers
 * from its succeed flag.
 */
#include "engine/io/PlatformServices.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Engine.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace qh {

PlatformResult PlatformServices::SavePictureToGallery(const std::string&, const std::string& fileName,
                                                      const std::vector<uint8_t>&) {
  return {false, "this platform has no picture gallery (" + fileName + " was not saved)"};
}

PlatformResult PlatformServices::ShareFile(const std::string& path) {
  return {false, "this platform has no sharing (" + path + " was not shared)"};
}

bool NoPlatformServices::OpenAddress(const std::string& address) {
  Log::Write("cannot open " + address + ": nothing on this platform opens addresses");
  return false;
}

PlatformServices& PlatformServicesOf(const Engine& engine) {
  if (PlatformServices* s = engine.GetService<PlatformServices>()) return *s;
  // Built by the first call that finds no registered service and shared by later ones, so the
  // returned reference does not depend on the engine's lifetime.
  static NoPlatformServices none;
  return none;
}

bool IsPlainFileName(std::string_view name) {
  // The dot names are matched whole, so "..a.jpg" still passes.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string DesktopPlatformServices::PicturesDirectory() {
  // A variable that is set but empty counts as unset and falls through to HOME.
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
  return {};
}

PlatformResult DesktopPlatformServices::SavePictureToGallery(const std::string& album, const std::string& fileName,
                                                             const std::vector<uint8_t>& jpeg) {
  // Both names are joined into the path below, so a separator or ".." in either could lead outside
  // the pictures folder.
  if (!IsPlainFileName(album) || !IsPlainFileName(fileName)) return {false, "not a plain file name: " + fileName};
  if (jpeg.empty()) return {false, "there is no picture to save"};
  const std::string pictures = PicturesDirectory();
  if (pictures.empty()) return {false, "no pictures folder (neither XDG_PICTURES_DIR nor HOME is set)"};
  const std::string dir = pictures + "/" + album;
  const std::string_view bytes(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  // The folder is the user's: another picture of that name stays, this one goes beside it as
  // NAME-2.jpg, NAME-3.jpg, ...; the same picture again is the file already there.
  const size_t dot = fileName.find_last_of('.');
  // Only the last dot splits: "a.b.jpg" gives "a.b" and ".jpg", so its second copy is "a.b-2.jpg".
  // A leading dot does not split, so ".jpg" becomes ".jpg-2".
  const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  const std::string ext = stem.size() == fileName.size() ? "" : fileName.substr(stem.size());
  try {
    FileSystem::CreateDirectories(dir);
    for (int n = 1; n <= 9999; ++n) {
      const std::string path = dir + "/" + (n == 1 ? fileName : stem + "-" + std::to_string(n) + ext);
      if (FileSystem::Exists(path)) {
        // The whole content is compared, so saving the same JPEG twice returns the first path.
        // Anything else holding the name moves the search to the next number.
        if (FileSystem::FileExists(path) && FileSystem::ReadAllBytes(path) == bytes) return {true, path};
        continue;
      }
      FileSystem::WriteAllAtomic(path, bytes);
      return {true, path};
    }
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  return {false, "the album " + dir + " holds too many pictures named " + fileName};
}

PlatformResult DesktopPlatformServices::Launch(const std::string& argument) {
#ifdef __EMSCRIPTEN__
  return {false, "this platform starts no programs (" + argument + ")"};
#else
  // argv[1] is the argument exactly as given: no shell ever sees it.
  std::string program = opener;
  // argv takes non-const pointers, hence the local copy of opener and the cast; the null ends the
  // list.
  char* argv[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc is used here and not errno. Success means
  // only that the process started, not that it opened anything.
  if (rc != 0) return {false, "cannot start " + opener + ": " + std::strerror(rc)};
  // The opener hands the file on and exits: reap the ones that have, never block the frame.
  children_.push_back(pid);
  ReapChildren();
  return {true, argument};
#endif
}

void DesktopPlatformServices::ReapChildren() {
#ifndef __EMSCRIPTEN__
  // waitpid with WNOHANG gives 0 while a child still runs, and only then is its id kept. Erasing
  // moves the next id into slot i, so i advances only past kept ones: with 10, 11, 12 and 11
  // ended, 12 lands in slot 1 and is checked next.
  for (size_t i = 0; i < children_.size();) {
    int status = 0;
    if (waitpid(children_[i], &status, WNOHANG) != 0) {
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
#endif
}

// One last pass that does not wait, so an opener still running cannot hold up shutdown.
DesktopPlatformServices::~DesktopPlatformServices() { ReapChildren(); }

PlatformResult DesktopPlatformServices::ShareFile(const std::string& path) {
  if (path.empty() || !FileSystem::FileExists(path)) return {false, "there is no picture file to share: " + path};
  return Launch(path);
}

bool DesktopPlatformServices::OpenAddress(const std::string& address) {
  if (address.empty()) return false;
  PlatformResult r = Launch(address);
  // The caller gets only a bool, so the reason is kept in the log.
  if (!r.ok) Log::Write("cannot open " + address + ": " + r.detail);
  return r.ok;
}

PlatformResult RecordingPlatformServices::SavePictureToGallery(const std::string& album, const std::string& fileName,
                                                               const std::vector<uint8_t>& jpeg) {
  // Recorded before succeed is consulted, so refused requests are remembered too.
  gallerySaves.push_back({album, fileName, jpeg});
  if (!succeed) return {false, "the gallery refused the picture"};
  return {true, album + "/" + fileName};
}

PlatformResult RecordingPlatformServices::ShareFile(const std::string& path) {
  shared.push_back(path);
  return {succeed, succeed ? path : "sharing failed"};
}

bool RecordingPlatformServices::OpenAddress(const std::string& address) {
  opened.push_back(address);
  return succeed;
}

}  // namespace qh
