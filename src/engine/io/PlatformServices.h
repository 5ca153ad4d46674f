#pragma once
// What the platform around the game offers beyond files: its product name, opening an
// address (a store page, a web page), putting a picture into the user's picture gallery and
// handing a file to the system's sharing. A platform registers its implementation as an
// engine service (the desktop's here, the browser's in the web backend, a recording one in
// tests); where none is registered the game asks NoPlatformServices, which does nothing and
// says so, so a caller logs and carries on. No service reports a success it did not have.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qh {

class Engine;

struct PlatformResult {
  bool ok = false;
  std::string detail;  // the path written or handed on, else a one-line reason
};

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual std::string productName() const { return "Quernhollow"; }
  // False where the game cannot close its own window (a page in a browser): a way out of the
  // game there would only leave the player in front of a dead page.
  virtual bool canQuit() const { return true; }
  // True where the data directory is out of the player's reach (a browser's own storage): a
  // file made for the player to take away is handed on with ShareFile there, not only written.
  virtual bool keepsFilesPrivate() const { return false; }
  // True only when the address was handed to something that opens it.
  virtual bool OpenAddress(const std::string& address) = 0;
  // Stores the JPEG bytes as `fileName` in the album of the user's pictures; the detail is the
  // written path. The album and file names must be plain names (no separators, no "..").
  virtual PlatformResult SavePictureToGallery(const std::string& album, const std::string& fileName,
                                              const std::vector<uint8_t>& jpeg);
  // Hands the file to the platform's sharing (on a desktop: the default opener of the file).
  virtual PlatformResult ShareFile(const std::string& path);
};

class NoPlatformServices : public PlatformServices {
 public:
  bool OpenAddress(const std::string& address) override;
};

// The engine's registered services, or the process-wide NoPlatformServices.
PlatformServices& PlatformServicesOf(const Engine& engine);

// A name safe to join to a directory: not empty, no path separator, not "." or "..", no NUL.
bool IsPlainFileName(std::string_view name);

// Desktop: pictures go to $XDG_PICTURES_DIR (else ~/Pictures) / album / fileName, written
// atomically; sharing and addresses go to xdg-open, started without a shell with the path as
// its own argument and not waited for.
class DesktopPlatformServices : public PlatformServices {
 public:
  ~DesktopPlatformServices() override;
  bool OpenAddress(const std::string& address) override;
  PlatformResult SavePictureToGallery(const std::string& album, const std::string& fileName,
                                      const std::vector<uint8_t>& jpeg) override;
  PlatformResult ShareFile(const std::string& path) override;

  // The user's pictures folder: $XDG_PICTURES_DIR, else $HOME/Pictures; empty without either.
  static std::string PicturesDirectory();
  // The opener program (tests point it elsewhere); "xdg-open" by default.
  std::string opener = "xdg-open";

 private:
  PlatformResult Launch(const std::string& argument);
  // Openers started and not yet reaped; each later launch reaps those that have ended.
  void ReapChildren();
  std::vector<int> children_;
};

// Remembers every request and answers with the configured outcome (tests).
class RecordingPlatformServices : public PlatformServices {
 public:
  struct GallerySave {
    std::string album, fileName;
    std::vector<uint8_t> jpeg;
  };
  std::vector<GallerySave> gallerySaves;
  std::vector<std::string> shared, opened;
  bool succeed = true;
  bool privateFiles = false;

  bool keepsFilesPrivate() const override { return privateFiles; }

  bool OpenAddress(const std::string& address) override;
  PlatformResult SavePictureToGallery(const std::string& album, const std::string& fileName,
                                      const std::vector<uint8_t>& jpeg) override;
  PlatformResult ShareFile(const std::string& path) override;
};

}  // namespace qh
