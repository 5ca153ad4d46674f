#include "menus/GetContentFromFiles.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/io/FileSystem.h"
#include "menus/ContentCreator.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {

namespace {

// A name as the player reads it: ASCII letters without case, Latin-1 letters without their
// accents (UTF-8 C3 80..BF), a run of digits as one number.
struct Token {
  bool number = false;
  std::string digits;  // without leading zeros
  unsigned char c = 0;
};

unsigned char FoldLatin1(unsigned char second) {
  // U+00C0..U+00FF, upper and lower halves alike.
  if (second == 0xBF) return 'y';
  static const char kBase[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts";
  return static_cast<unsigned char>(kBase[(second - 0x80) & 0x1F]);
}

std::vector<Token> KeyOf(const std::string& name) {
  std::vector<Token> k;
  for (size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    Token t;
    if (c >= '0' && c <= '9') {
      size_t j = i;
      while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
      size_t z = i;
      while (z + 1 < j && name[z] == '0') ++z;
      t.number = true;
      t.digits = name.substr(z, j - z);
      i = j;
    } else if (c == 0xC3 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
      t.c = FoldLatin1(static_cast<unsigned char>(name[i + 1]));
      i += 2;
    } else {
      t.c = c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
      ++i;
    }
    k.push_back(std::move(t));
  }
  return k;
}

// <0, 0, >0 as a reads before, like, after b in ascending order. A number stands where its
// digits would in text order: every other character is below '0' or above '9'.
int Compare(const std::vector<Token>& a, const std::vector<Token>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const Token &x = a[i], &y = b[i];
    if (x.number && y.number) {
      if (x.digits.size() != y.digits.size()) return x.digits.size() < y.digits.size() ? -1 : 1;
      if (int c = x.digits.compare(y.digits)) return c;
    } else if (x.number != y.number) {
      const unsigned char other = x.number ? y.c : x.c;
      const int numberFirst = other > '9' ? -1 : 1;
      return x.number ? numberFirst : -numberFirst;
    } else if (x.c != y.c) {
      return x.c < y.c ? -1 : 1;
    }
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

// 0: a level's project (Level + digits), 1: a dated free-mode project (date_counter), 2: any other.
int GroupOf(const std::string& name) {
  auto digits = [&](size_t from, size_t to) {
    if (from >= to || to > name.size()) return false;
    for (size_t i = from; i < to; ++i)
      if (name[i] < '0' || name[i] > '9') return false;
    return true;
  };
  if (name.rfind("Level", 0) == 0 && digits(5, name.size())) return 0;
  if (name.size() > 9 && digits(0, 8) && name[8] == '_' && digits(9, name.size())) return 1;
  return 2;
}

}  // namespace

bool GetContentFromFiles::ListsBefore(const std::string& a, const std::string& b) {
  const int ga = GroupOf(a), gb = GroupOf(b);
  if (ga != gb) return ga < gb;
  if (int c = Compare(KeyOf(a), KeyOf(b))) return c > 0;
  return a > b;  // names alike but for case or accents: still one order
}

void GetContentFromFiles::GetContentFromDirectory() {
  GetContentFromDirectory(WoodProfileRepresentation::projectsDirectory(), WoodProfileRepresentation::projectsExtension);
}

void GetContentFromFiles::GetContentFromDirectory(const std::string& directoryPath, const std::string& ext) {
  if (!contentCreator) return;
  std::vector<std::string> files;
  try {
    files = FileSystem::ListFiles(directoryPath, "*." + ext);
  } catch (const FileError& e) {
    Log::Write(std::string("gallery: ") + e.what());
    if (onError) onError(std::string("Cannot list the projects: ") + e.what());
  }
  std::vector<std::string> names;
  for (const std::string& path : files) {
    const std::string file = FileSystem::FileName(path);
    std::string name = file.substr(0, file.size() - (ext.size() + 1));
    // Only names the game can open and remove are tiles; the file itself stays untouched.
    if (name.empty()) continue;  // the hidden ".xml": a project of no name cannot be saved
    try {
      WoodProfileRepresentation::ValidateName(name);
    } catch (const std::exception& e) {
      Log::Write(std::string("gallery: not listed: ") + e.what());
      continue;
    }
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), ListsBefore);
  contentCreator->DeleteAllContents();
  for (const std::string& name : names) {
    const std::string thumbnail =
        directoryPath + "/" + name + "_t." + WoodProfileRepresentation::imageExtension;
    // Beside a project named N_t, N_t.jpg is that project's picture, not N's thumbnail.
    const bool own = !FileSystem::FileExists(directoryPath + "/" + name + "_t." + ext);
    SpritePtr sprite = own && FileSystem::FileExists(thumbnail) ? GetSpriteFromFile(thumbnail) : nullptr;
    Log::Write("Gallery: " + name + (sprite ? " with its thumbnail" : " without a thumbnail"));
    contentCreator->AddContent(sprite, name);
  }
  contentCreator->RefreshContentsPositions();
}

SpritePtr GetContentFromFiles::GetSpriteFromFile(const std::string& path) {
  auto texture = std::make_shared<Texture>(1, 1, TextureFormat::RGBA32, false);
  try {
    if (!texture->LoadImage(FileSystem::ReadAllBytes(path))) {
      Log::Write("gallery: " + path + " is not a picture");
      return nullptr;
    }
  } catch (const std::exception& e) {
    Log::Write(std::string("gallery: ") + e.what());
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = FileSystem::FileName(path);
  sprite->texture = texture;
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  sprite->rect = Rect(0, 0, w, h);
  sprite->pixelsPerUnit = 100;
  // The tight outline of an opaque picture is its rectangle.
  const float hw = w / 200, hh = h / 200;
  sprite->vertices = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
  return sprite;
}

void GetContentFromFiles::GetImagesFromDirectory(const std::string& directoryPath) {
  StartRoutine(AddImagesOneByOne(directoryPath));
}

Routine GetContentFromFiles::AddImagesOneByOne(std::string directoryPath) {
  std::vector<std::string> files;
  try {
    files = FileSystem::ListFiles(directoryPath, "*.jpg");
  } catch (const FileError& e) {
    Log::Write(std::string("gallery: ") + e.what());
    if (onError) onError(std::string("Cannot list the pictures: ") + e.what());
  }
  if (contentCreator) contentCreator->DeleteAllContents();
  int added = 0;
  for (const std::string& path : files) {
    if (!contentCreator || added >= kMaxImages) break;
    contentCreator->AddContent(GetSpriteFromFile(path), FileSystem::FileName(path));
    contentCreator->RefreshContentsPositions();
    ++added;
    co_await WaitNextFrame{};
  }
}

}  // namespace qh
