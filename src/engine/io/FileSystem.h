#pragma once
// Whole-file access in the persistent data directory. Every failure is a FileError
// naming the path; nothing retries. Writes are atomic: a reader sees the old file or
// the complete new one, never a torn one, even after a crash in the middle.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qh {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace FileSystem {

// $QUERNHOLLOW_DATA_DIR, else $XDG_DATA_HOME/Quernhollow, else ~/.local/share/Quernhollow.
// Not created here.
std::string PersistentDataPath();

// Creates the directory and its missing parents; an existing directory is fine.
void CreateDirectories(const std::string& path);

bool Exists(const std::string& path);  // file or directory
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

std::string ReadAllBytes(const std::string& path);
// As above, but a file holding more than maxBytes (a huge file, or an endless one such as a
// device) is refused with a FileError once that many bytes are read, not read whole.
std::string ReadAllBytes(const std::string& path, size_t maxBytes);

// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`.
// On failure the temporary file is removed, the old file stays as it was, and a FileError
// is thrown. The directory must exist.
void WriteAllAtomic(const std::string& path, std::string_view data);
inline void WriteAllAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  WriteAllAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Files that belong together (a record and its pictures): all are written to temporary files
// first, then renamed into place in the order given, so the last is the one that makes the
// set current. If any of it fails, the files already renamed get back what they held (or go,
// if they did not exist), no temporary file stays and a FileError is thrown.
void WriteTogether(const std::vector<std::pair<std::string, std::string_view>>& files);

// Removes a file; a missing file is not an error.
void Delete(const std::string& path);

// Called after every completed WriteAllAtomic and every Delete that removed a file, with its
// path (the browser build copies the data directory to lasting storage then). Empty: none.
void SetChangeHook(std::function<void(const std::string& path)> hook);

// Full paths (dir + "/" + name) of the regular files in `dir` whose names match the
// wildcard pattern ('*' any run, '?' one character), sorted ascending by name. A missing
// directory gives an empty list.
std::vector<std::string> ListFiles(const std::string& dir, std::string_view pattern);

bool MatchWildcard(std::string_view pattern, std::string_view name);

// The last component of a path ("a/b/c.xml" -> "c.xml").
std::string FileName(const std::string& path);

}  // namespace FileSystem
}  // namespace qh
