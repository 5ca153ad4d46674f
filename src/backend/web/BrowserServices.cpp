/*
 * Carries out the platform requests by checking them in C++ and passing them to small JavaScript
 * functions. Those functions copy the bytes out of the program's memory before they return, so the
 * C++ buffers need to live only for the call. Results tell whether the browser was asked, not
 * whether a download or share was completed.
 */
#include "backend/web/BrowserServices.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

namespace qh::web {

namespace {

// clang-format off
EM_JS(int, OpenInNewTab, (const char* address), {
  var w = window.open(UTF8ToString(address), '_blank');
  if (!w) return 0;
  w.opener = null;
  return 1;
});

// A download of the bytes under the file name (the page's own link, clicked once).
EM_JS(void, DownloadBytes, (const char* name, const char* type, const uint8_t* data, int size), {
  var blob = new Blob([HEAPU8.slice(data, data + size)], { type: UTF8ToString(type) });
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  console.log('Quernhollow: downloaded ' + link.download);
});

// 1: the share sheet is asked for; 0: this browser cannot share files, so it is downloaded.
EM_JS(int, ShareOrDownload, (const char* name, const char* type, const uint8_t* data, int size), {
  var file = new File([HEAPU8.slice(data, data + size)], UTF8ToString(name), { type: UTF8ToString(type) });
  if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
    // The promise settles after this function has returned, so its outcome reaches only the
    // console. A share the player cancels is not turned into a download.
    navigator.share({ files: [file], title: file.name }).then(function () {
      console.log('Quernhollow: shared ' + file.name);
    }, function (err) {
      console.log('Quernhollow: sharing ' + file.name + ' did not happen (' + err.name + ')');
    });
    return 1;
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(file);
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  console.log('Quernhollow: downloaded ' + file.name);
  return 0;
});
// clang-format on

bool EndsWith(const std::string& s, const char* tail) {
  // The size test must come first: for a name shorter than the tail the unsigned subtraction would
  // wrap. For "a.png" and ".png" the comparison starts at 5 - 4 = 1.
  const std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

// The endings are compared case-sensitively, and a name that matches none gets the generic binary
// type.
const char* MimeTypeOf(const std::string& fileName) {
  if (EndsWith(fileName, ".jpg") || EndsWith(fileName, ".jpeg")) return "image/jpeg";
  if (EndsWith(fileName, ".png")) return "image/png";
  if (EndsWith(fileName, ".xml")) return "application/xml";
  if (EndsWith(fileName, ".stl")) return "model/stl";
  if (EndsWith(fileName, ".obj")) return "model/obj";
  if (EndsWith(fileName, ".svg")) return "image/svg+xml";
  return "application/octet-stream";
}

bool BrowserPlatformServices::OpenAddress(const std::string& address) {
  if (address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
    Log::Write("cannot open " + address + ": only http and https addresses open in the browser");
    return false;
  }
  if (!OpenInNewTab(address.c_str())) {
    Log::Write("cannot open " + address + ": the browser blocked the new tab");
    return false;
  }
  return true;
}

PlatformResult BrowserPlatformServices::SavePictureToGallery(const std::string& album, const std::string& fileName,
                                                             const std::vector<uint8_t>& jpeg) {
  // The album is checked but not otherwise used, since a download has no album to go into.
  if (!IsPlainFileName(album) || !IsPlainFileName(fileName)) return {false, "not a plain file name: " + fileName};
  if (jpeg.empty()) return {false, "no picture to save as " + fileName};
  // A browser has no picture gallery of its own: the download lands where the phone keeps them.
  DownloadBytes(fileName.c_str(), MimeTypeOf(fileName), jpeg.data(), static_cast<int>(jpeg.size()));
  return {true, "downloaded " + fileName};
}

PlatformResult BrowserPlatformServices::ShareFile(const std::string& path) {
  std::string bytes;
  try {
    // A failed read becomes a failed result carrying the exception's text, so these exceptions do
    // not reach the caller.
    bytes = FileSystem::ReadAllBytes(path);
  } catch (const std::exception& e) {
    return {false, e.what()};
  }
  const std::string name = FileSystem::FileName(path);
  // The file name without its directories is both the name offered to the player and the source of
  // the type.
  const bool shared = ShareOrDownload(name.c_str(), MimeTypeOf(name), reinterpret_cast<const uint8_t*>(bytes.data()),
                                      static_cast<int>(bytes.size()));
  // Both outcomes count as success; the flag only chooses the word in the message.
  return {true, (shared ? "shared " : "downloaded ") + name};
}

}  // namespace qh::web
