#pragma once
// The browser's own services behind the game's platform interface: addresses open in a new
// tab, "save to gallery" downloads the picture, sharing goes through the Web Share API with the
// file where the browser offers it, else downloads the file.
#include "engine/io/PlatformServices.h"

namespace qh::web {

class BrowserPlatformServices : public PlatformServices {
 public:
  // The page stays when the game ends; the player leaves by closing the tab.
  bool canQuit() const override { return false; }
  // IndexedDB: the player reaches files only through a download or the share sheet.
  bool keepsFilesPrivate() const override { return true; }
  // Only http and https addresses: anything else (javascript:, data:) could run in the page.
  bool OpenAddress(const std::string& address) override;
  PlatformResult SavePictureToGallery(const std::string& album, const std::string& fileName,
                                      const std::vector<uint8_t>& jpeg) override;
  // The file is read now; the browser's share sheet (or the download) follows asynchronously.
  PlatformResult ShareFile(const std::string& path) override;
};

// The type a file of this name is offered as ("image/jpeg" for NAME.jpg).
const char* MimeTypeOf(const std::string& fileName);

}  // namespace qh::web
