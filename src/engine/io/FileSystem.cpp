#include "engine/io/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace qh::FileSystem {

namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw FileError(what + " " + path + ": " + ErrnoText(err));
}

std::function<void(const std::string&)>& ChangeHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void Changed(const std::string& path) {
  if (ChangeHook()) ChangeHook()(path);
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The hidden ".<target>." that starts the names of a target's temporaries. A target name
// too long to carry the pid, sequence and ".tmp" within NAME_MAX is cut and tagged with a
// hash of the whole name, so any target that fits can still be written.
std::string TempStem(const std::string& fileName) {
  constexpr size_t kSuffix = 2 * 10 + 2 + 4;  // "<pid>.<seq>.tmp", ten digits each at most
  constexpr size_t kRoom = NAME_MAX - kSuffix - 2;
  if (fileName.size() <= kRoom) return "." + fileName + ".";
  uint32_t h = 2166136261u;
  for (unsigned char c : fileName) h = (h ^ c) * 16777619u;
  char tag[10];
  std::snprintf(tag, sizeof tag, "~%08x", h);
  return "." + fileName.substr(0, kRoom - 9) + tag + ".";
}

// Temporary files are hidden and end in ".tmp", so no project or progress pattern lists them.
std::string TempPrefix(const std::string& path) { return ParentOf(path) + "/" + TempStem(FileName(path)); }

#ifndef __EMSCRIPTEN__
// Removes temporaries that a killed writer left behind for the same target.
void SweepStaleTemps(const std::string& path) {
  std::string dir = ParentOf(path);
  std::string prefix = TempStem(FileName(path));
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n.size() <= prefix.size() + 4 || n.compare(0, prefix.size(), prefix) != 0) continue;
    if (n.compare(n.size() - 4, 4, ".tmp") != 0) continue;
    // ".<target>.<pid>.<seq>.tmp"
    const char* p = n.c_str() + prefix.size();
    char* end = nullptr;
    long pid = std::strtol(p, &end, 10);
    if (end == p || *end != '.' || pid <= 0) continue;
    if (pid == static_cast<long>(getpid())) continue;
    if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) stale.push_back(dir + "/" + n);
  }
  closedir(d);
  for (auto& s : stale) unlink(s.c_str());
}
#endif

}  // namespace

std::string PersistentDataPath() {
  std::string dir = Env("QUERNHOLLOW_DATA_DIR");
  if (!dir.empty()) return dir;
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/Quernhollow";
  std::string home = Env("HOME");
  if (home.empty()) {
    if (passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  if (home.empty()) home = ".";
  return home + "/.local/share/Quernhollow";
}

void CreateDirectories(const std::string& path) {
  if (path.empty()) throw FileError("cannot create a directory with an empty path");
  std::string partial;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    pos = next + 1;
    if (partial.empty()) continue;  // leading '/'
    if (mkdir(partial.c_str(), 0777) != 0) {
      int err = errno;
      if (err == EEXIST) {
        if (!DirectoryExists(partial)) Fail("cannot create directory", partial, ENOTDIR);
        continue;
      }
      Fail("cannot create directory", partial, err);
    }
  }
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ReadAllBytes(const std::string& path) { return ReadAllBytes(path, std::string().max_size()); }

std::string ReadAllBytes(const std::string& path, size_t maxBytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path, errno);
  auto tooLarge = [&] {
    close(fd);
    const size_t mib = size_t{1} << 20;
    const std::string limit =
        maxBytes % mib == 0 ? std::to_string(maxBytes / mib) + " MiB" : std::to_string(maxBytes) + " bytes";
    throw FileError("cannot read " + path + ": larger than " + limit + ", more than such a file ever holds");
  };
  struct stat st;
  const bool known = fstat(fd, &st) == 0;
  if (known && S_ISDIR(st.st_mode)) {
    close(fd);
    Fail("cannot read", path, EISDIR);
  }
  if (known && st.st_size > 0 && static_cast<uint64_t>(st.st_size) > maxBytes) tooLarge();
  std::string data;
  if (known && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      Fail("cannot read", path, err);
    }
    if (n == 0) break;
    // A file may grow while it is read, and a device's size says nothing.
    if (static_cast<size_t>(n) > maxBytes - data.size()) tooLarge();
    data.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return data;
}

namespace {

// WriteAllAtomic's first half: the data in a flushed temporary file beside `path`, whose name
// is returned. On failure nothing is left behind.
std::string WriteTemporary(const std::string& path, std::string_view data) {
  static std::atomic<unsigned> sequence{0};
  if (path.empty() || path.back() == '/') throw FileError("cannot write '" + path + "': not a file path");
  // A crashed earlier run with the same pid may have left a temporary under the name we
  // would pick first; take the next free name rather than failing the save.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    tmp = TempPrefix(path) + std::to_string(static_cast<long>(getpid())) + "." + std::to_string(sequence++) + ".tmp";
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 1000)) Fail("cannot write", path, errno);
  }

  auto abandon = [&](int err) {
    if (fd >= 0) close(fd);
    unlink(tmp.c_str());
    Fail("cannot write", path, err);
  };

  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    if (n == 0) abandon(ENOSPC);
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS) abandon(errno);
  int closing = fd;
  fd = -1;
  if (close(closing) != 0) abandon(errno);
  return tmp;
}

// The second half: the temporary file renamed over `path` (removed if that fails).
void PutInPlace(const std::string& tmp, const std::string& path) {
  if (rename(tmp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(tmp.c_str());
    Fail("cannot write", path, err);
  }

  // Make the rename itself durable; the new file is complete either way.
  int dfd = open(ParentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
#ifndef __EMSCRIPTEN__
  SweepStaleTemps(path);
#endif
  Changed(path);
}

}  // namespace

void WriteAllAtomic(const std::string& path, std::string_view data) { PutInPlace(WriteTemporary(path, data), path); }

void WriteTogether(const std::vector<std::pair<std::string, std::string_view>>& files) {
  std::vector<std::string> temps;
  auto dropTemps = [&temps](size_t from) {
    for (size_t i = from; i < temps.size(); ++i) unlink(temps[i].c_str());
  };
  // What the targets hold now, to put back if a later rename fails.
  std::vector<std::optional<std::string>> before;
  try {
    for (const auto& [path, data] : files) temps.push_back(WriteTemporary(path, data));
    for (const auto& f : files)
      before.push_back(FileExists(f.first) ? std::optional<std::string>(ReadAllBytes(f.first)) : std::nullopt);
  } catch (...) {
    dropTemps(0);
    throw;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    try {
      PutInPlace(temps[i], files[i].first);
    } catch (...) {
      dropTemps(i + 1);
      for (size_t j = 0; j < i; ++j) {
        try {
          if (before[j]) WriteAllAtomic(files[j].first, *before[j]);
          else Delete(files[j].first);
        } catch (const FileError&) {
          // The first failure is the one to report.
        }
      }
      throw;
    }
  }
}

void Delete(const std::string& path) {
  if (unlink(path.c_str()) == 0) {
    Changed(path);
    return;
  }
  // A name too long for the file system names no file: nothing to delete (the picture files
  // of a project whose name only just fits).
  if (errno != ENOENT && errno != ENAMETOOLONG) Fail("cannot delete", path, errno);
}

void SetChangeHook(std::function<void(const std::string& path)> hook) { ChangeHook() = std::move(hook); }

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  // Iterative glob with single-star backtracking.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (!d) {
    if (errno == ENOENT) return {};
    Fail("cannot list", dir, errno);
  }
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    if (!MatchWildcard(pattern, n)) continue;
    if (!FileExists(dir + "/" + n)) continue;
    names.push_back(std::move(n));
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (auto& n : names) paths.push_back(dir + "/" + n);
  return paths;
}

std::string FileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace qh::FileSystem
