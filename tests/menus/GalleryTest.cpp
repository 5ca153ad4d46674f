#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Jpeg.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "menus/ContentCreator.h"
#include "menus/ContentScript.h"
#include "menus/GallerySceneController.h"
#include "menus/GetContentFromFiles.h"
#include "menus/MainMenuSceneController.h"
#include "menus/MenuFixture.h"
#include "engine/gfx/MeshComponents.h"
#include "presentation/ReadySceneController.h"
#include "presentation/ReadyWoodDialog.h"
#include "presentation/ShareClass.h"
#include "profile/WoodProfile.h"
#include "progress/GlobalSceneController.h"
#include "progress/PaintingMaterialRepresentation.h"
#include "render/PieceSolid.h"
#include "render/WoodMaterial.h"
#include "scenes/ReadyScenes.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {
namespace {

class GalleryTest : public testing::MenuFixture {
 protected:
  // A project with its record, picture (w x h) and thumbnail; either picture may be left out.
  void SaveProject(const std::string& name, bool picture = true, bool thumbnail = true, float width = 4) {
    WoodProfileRepresentation r;
    r.MaterialNumber = 2;
    r.Width = width;
    r.Height = 1;
    r.Points = {{0, 0}, {0, -1}, {width, -1}, {width, 0}};
    r.Name = name;
    r.SaveWoodToFile();
    if (picture) WriteJpeg(WoodProfileRepresentation::ImagePath(name), 48, 32);
    if (thumbnail) WriteJpeg(WoodProfileRepresentation::ThumbnailPath(name), 24, 16);
  }
  static void WriteJpeg(const std::string& path, int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4), 200);
    std::vector<uint8_t> jpg = Jpeg::Encode(rgba.data(), w, h);
    FileSystem::WriteAllAtomic(path, std::string(jpg.begin(), jpg.end()));
  }
  GallerySceneController* Gallery() {
    Scene* s = engine.scenes.GetSceneByName("Gallery");
    return s ? s->FindObjectOfType<GallerySceneController>(true) : nullptr;
  }
  ContentCreator& Grid() { return *Gallery()->ContentCreator; }
  std::vector<std::string> Names() {
    std::vector<std::string> n;
    for (ContentScript* c : Grid().Contents) n.push_back(c->Name);
    return n;
  }
  // The on-screen message, when one is showing.
  std::string Shown() {
    SceneObject* o = Object("Statement");
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t && o->activeInHierarchy() ? t->text : std::string();
  }
  bool Exists(const std::string& name, const char* suffix) {
    return FileSystem::FileExists(WoodProfileRepresentation::projectsDirectory() + "/" + name + suffix);
  }
};

TEST_F(GalleryTest, ListsLevelsFirstThenNewestWithTheirThumbnails) {
  FileSystem::CreateDirectories(WoodProfileRepresentation::projectsDirectory());
  SaveProject("Level003");
  SaveProject("Level012");
  SaveProject("20240101_001", true, false);  // no thumbnail: a tile without a picture
  SaveProject("20240215_002");
  // A thumbnail that is not a picture also gives an empty tile, and says why.
  FileSystem::WriteAllAtomic(WoodProfileRepresentation::ThumbnailPath("20240215_002"), "not a jpeg");
  Log::Capture log;
  Load("Gallery");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Level012", "Level003", "20240215_002", "20240101_001"}));
  const auto& c = Grid().Contents;
  ASSERT_TRUE(c[0]->Sprite);
  EXPECT_EQ(c[0]->Sprite->texture->width(), 24);
  EXPECT_EQ(c[0]->ImageComp->sprite, c[0]->Sprite);
  EXPECT_EQ(c[0]->SelectedImageComp->sprite, c[0]->Sprite);
  EXPECT_EQ(c[0]->NameComp->text, "Level012");
  EXPECT_FALSE(c[2]->Sprite);
  EXPECT_FALSE(c[3]->Sprite);
  EXPECT_TRUE(log.Contains("gallery:"));
  EXPECT_FALSE(Visible("EmptyHint"));
}

// Descending text order of the names, byte by byte: the game's own names then read levels
// first, highest first, then dated projects newest first; any other usable names fall where
// their bytes put them, whatever order the directory gives.
TEST_F(GalleryTest, ListsNamesInDescendingTextOrder) {
  FileSystem::CreateDirectories(WoodProfileRepresentation::projectsDirectory());
  const std::vector<std::string> own{"Level072", "Level012", "Level003", "20240215_002", "20240215_001", "20231231_009"};
  for (size_t i = 0; i < own.size(); ++i) SaveProject(own[(i * 5) % own.size()], false, false);
  Load("Gallery");
  EXPECT_EQ(Names(), own);

  std::mt19937 rng(7);
  const std::vector<std::string> bits{"a", "A", "b", "Z", "0", "7", "12", "_", " ", "\xc3\xa9", "\xc3\x89", "Level", "~"};
  for (int round = 0; round < 3; ++round) {
    std::vector<std::string> names = own;
    for (int i = 0; i < 8; ++i) {
      std::string n;
      for (int k = std::uniform_int_distribution<int>(1, 4)(rng); k > 0; --k)
        n += bits[std::uniform_int_distribution<size_t>(0, bits.size() - 1)(rng)];
      bool usable = true;
      try {
        WoodProfileRepresentation::ValidateName(n);
      } catch (const std::exception&) {
        usable = false;
      }
      if (usable && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    std::shuffle(names.begin(), names.end(), rng);
    for (const std::string& n : names) SaveProject(n, false, false);
    std::sort(names.begin(), names.end(), std::greater<>());
    Load("Gallery");
    EXPECT_EQ(Names(), names) << "round " << round;
    for (const std::string& n : names)
      if (std::find(own.begin(), own.end(), n) == own.end()) FileSystem::Delete(WoodProfileRepresentation::ProjectFilePath(n));
  }
}

// Projects "X" and "X_t" (copied in by hand): X_t.jpg is X_t's picture, so it is never shown
// as X's thumbnail, never removed with X, and neither project can be saved over the other's.
TEST_F(GalleryTest, AProjectNamedLikeAnothersThumbnailKeepsItsOwnFiles) {
  SaveProject("vase");
  SaveProject("vase_t");  // writes vase_t.jpg (48 x 32) over what was vase's thumbnail
  const std::string picture = FileSystem::ReadAllBytes(WoodProfileRepresentation::ImagePath("vase_t"));
  global().Mode = GameMode::Gallery;
  Load("Gallery");
  ASSERT_EQ(Names(), (std::vector<std::string>{"vase_t", "vase"}));
  EXPECT_TRUE(Grid().Contents[0]->Sprite);
  EXPECT_FALSE(Grid().Contents[1]->Sprite) << "another project's picture shown as the thumbnail";

  for (const char* name : {"vase", "vase_t"}) {
    SCOPED_TRACE(name);
    Load("Gallery");
    ASSERT_TRUE(Click(std::string("Tile:") + name));
    ASSERT_TRUE(Click("Edit"));
    ASSERT_TRUE(WaitForScene("Ready", 1));
    Frames(2);
    const std::string record = FileSystem::ReadAllBytes(WoodProfileRepresentation::ProjectFilePath(name));
    ASSERT_TRUE(Click("Done"));
    Frames(1);
    EXPECT_TRUE(FileSystem::ReadAllBytes(WoodProfileRepresentation::ImagePath("vase_t")) == picture) << "vase_t's picture";
    EXPECT_TRUE(FileSystem::ReadAllBytes(WoodProfileRepresentation::ProjectFilePath(name)) == record) << "the record";
    EXPECT_NE(Shown().find("Cannot save " + std::string(name)), std::string::npos) << Shown();
  }

  Load("Gallery");
  ASSERT_TRUE(Click("Tile:vase"));
  ASSERT_TRUE(Click("Remove"));
  ASSERT_TRUE(Click("RemoveYes"));
  EXPECT_FALSE(Exists("vase", ".xml"));
  EXPECT_FALSE(Exists("vase", ".jpg"));
  ASSERT_TRUE(Exists("vase_t", ".jpg"));
  EXPECT_TRUE(FileSystem::ReadAllBytes(WoodProfileRepresentation::ImagePath("vase_t")) == picture) << "went with vase";
  // Alone now, vase_t can be saved again.
  ASSERT_EQ(WoodProfileRepresentation::SharesFilesWith("vase_t"), "");
}

// Whatever names the folder holds, every tile opens and can be removed, taking only its own
// files; a name the game cannot use is no tile, and its file stays as it is.
TEST_F(GalleryTest, EveryListedProjectOpensAndGoesAndNothingElse) {
  const std::string dir = WoodProfileRepresentation::projectsDirectory();
  FileSystem::CreateDirectories(dir + "/sub");
  const std::vector<std::string> names{"a b", "x..y", "..z", ".hidden", "w_t", "w", "\xc3\xa9t\xc3\xa9", "Level007",
                                       "p#1", "'q'", std::string(200, 'n')};
  for (const std::string& n : names) SaveProject(n);
  // Files the game never writes and could not remove by name.
  const std::vector<std::string> strangers{"back\\slash.xml", "ctl\x01.xml", ".xml", "sub/inner.xml", "bad\xff.xml"};
  for (const std::string& f : strangers) FileSystem::WriteAllAtomic(dir + "/" + f, "<x/>");
  FileSystem::WriteAllAtomic(dir + "/../outside_t.jpg", "keep");
  Load("Gallery");
  std::vector<std::string> listed = Names();
  std::vector<std::string> sorted = listed, want = names;  // each once, in any order
  std::sort(sorted.begin(), sorted.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(sorted, want);
  while (!Names().empty()) {
    const std::string n = Names().front();
    SCOPED_TRACE(n);
    ASSERT_TRUE(Click("Tile:" + n));
    ASSERT_TRUE(Click("Open"));
    ASSERT_TRUE(Visible("ReadyWoodDialog"));
    EXPECT_TRUE(Gallery()->ReadyWoodDialog->Image->texture);
    ASSERT_TRUE(Click("CloseReadyWoodDialog"));
    ASSERT_TRUE(Click("Remove"));
    ASSERT_TRUE(Click("RemoveYes"));
    Frames(1);  // the new tiles take their names
    for (const char* s : {".xml", ".jpg"}) EXPECT_FALSE(Exists(n, s)) << s;
    if (!Exists(n + "_t", ".xml")) {
      EXPECT_FALSE(Exists(n, "_t.jpg"));
    }
    listed = Names();
    ASSERT_EQ(std::count(listed.begin(), listed.end(), n), 0);
    for (const std::string& m : listed) {
      ASSERT_TRUE(Exists(m, ".xml")) << m;
      ASSERT_TRUE(Exists(m, ".jpg")) << m << "'s picture went";
    }
  }
  for (const std::string& f : strangers) EXPECT_TRUE(FileSystem::FileExists(dir + "/" + f)) << f;
  EXPECT_TRUE(FileSystem::FileExists(dir + "/../outside_t.jpg"));
}

TEST_F(GalleryTest, GridRowsAndHeight) {
  Load("Gallery");
  EXPECT_TRUE(Grid().Contents.empty());  // no projects directory at all
  EXPECT_TRUE(Visible("EmptyHint"));
  ContentCreator& g = Grid();
  g.maxColumns = 3;
  g.maxRows = 2;
  g.firstContentPos = {10, -20};
  g.contentDistance = {100, -50};
  g.RefreshContentsPositions();
  EXPECT_FLOAT_EQ(RectTransform::Of(g.sceneObject())->sizeDelta.y, 50);
  const struct {
    int tiles;
    float height;
  } cases[] = {{1, 50}, {3, 100}, {5, 100}, {6, 150}, {7, 150}, {8, 150}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.tiles);
    g.DeleteAllContents();
    for (int i = 0; i < k.tiles; ++i) g.AddContent(nullptr, "t" + std::to_string(i));
    g.RefreshContentsPositions();
    EXPECT_FLOAT_EQ(RectTransform::Of(g.sceneObject())->sizeDelta.x, 0);
    EXPECT_FLOAT_EQ(RectTransform::Of(g.sceneObject())->sizeDelta.y, k.height);
    for (int i = 0; i < k.tiles && i < 6; ++i) {
      Vec2 p = RectTransform::Of(g.Contents[static_cast<size_t>(i)]->sceneObject())->anchoredPosition;
      EXPECT_EQ(p, (Vec2{10.0f + 100.0f * static_cast<float>(i % 3), -20.0f - 50.0f * static_cast<float>(i / 3)}));
    }
    // Past maxRows rows the tiles keep the place they were made at.
    for (int i = 6; i < k.tiles; ++i)
      EXPECT_EQ(RectTransform::Of(g.Contents[static_cast<size_t>(i)]->sceneObject())->anchoredPosition, (Vec2{0, 0}));
  }
}

TEST_F(GalleryTest, NothingSelectedOpensEditsAndRemovesNothing) {
  SaveProject("Level000");
  Load("Gallery");
  for (const char* control : {"Open", "Edit", "Remove"}) ASSERT_TRUE(Click(control));
  Frames(2);
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Gallery");
  EXPECT_FALSE(Visible("ReadyWoodDialog"));
  EXPECT_FALSE(Visible("RemoveDialog"));
  EXPECT_TRUE(Exists("Level000", ".xml"));
  EXPECT_EQ(global().CurrentSceneControllerName, "GallerySceneController");
}

TEST_F(GalleryTest, RemoveAsksFirstThenDeletesTheProjectsFiles) {
  SaveProject("Level000");
  SaveProject("Level001", false);  // its picture is missing
  // The 3D model the finished-piece scene writes beside the project goes with it.
  WritePieceStl({{0, 0}, {0, -1}, {4, -1}, {4, 0}}, 4, 1, 8, 20, WoodProfileRepresentation::ModelPath("Level000"));
  Load("Gallery");
  ASSERT_TRUE(Click("Tile:Level000"));
  ASSERT_TRUE(Click("Remove"));
  ASSERT_TRUE(Visible("RemoveDialog"));
  EXPECT_EQ(Gallery()->RemoveQuestion->text, "Remove Level000?");
  ASSERT_TRUE(Click("RemoveNo"));
  EXPECT_FALSE(Visible("RemoveDialog"));
  for (const char* s : {".xml", ".jpg", "_t.jpg", ".stl"}) EXPECT_TRUE(Exists("Level000", s)) << s;

  for (const char* name : {"Level001", "Level000"}) {
    SCOPED_TRACE(name);
    Frames(1);
    ASSERT_TRUE(Click(std::string("Tile:") + name));
    ASSERT_TRUE(Click("Remove"));
    ASSERT_TRUE(Click("RemoveYes"));
    for (const char* s : {".xml", ".jpg", "_t.jpg", ".stl"}) EXPECT_FALSE(Exists(name, s)) << s;
    if (name == std::string("Level001")) {
      EXPECT_TRUE(Exists("Level000", ".stl")) << "another project's model went";
    }
  }
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(Grid().GetSelectedElement(), nullptr);
}

TEST_F(GalleryTest, RemovalThatFailsKeepsTheGridAndSaysSo) {
  SaveProject("Level004");
  // A directory where the picture should be: deleting it fails.
  FileSystem::CreateDirectories(WoodProfileRepresentation::ImagePath("Level005") + "/x");
  SaveProject("Level005", false);
  Load("Gallery");
  ASSERT_TRUE(Click("Tile:Level005"));
  ASSERT_TRUE(Click("Remove"));
  ASSERT_TRUE(Click("RemoveYes"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Level005", "Level004"}));
  EXPECT_NE(Gallery()->Message->text.find("Could not remove Level005"), std::string::npos);
}

TEST_F(GalleryTest, OpenShowsTheFullPictureAndEditGoesToReady) {
  SaveProject("20240101_003", true, true, 3.5f);
  SaveProject("Level009");
  FileSystem::WriteAllAtomic(WoodProfileRepresentation::ProjectFilePath("Level009"), "<broken");
  global().Mode = GameMode::Gallery;
  Load("Gallery");
  ASSERT_TRUE(Click("Tile:20240101_003"));
  ASSERT_TRUE(Click("Open"));
  ReadyWoodDialog* dlg = Gallery()->ReadyWoodDialog;
  ASSERT_TRUE(Visible("ReadyWoodDialog"));
  ASSERT_TRUE(dlg->Image->texture);
  EXPECT_EQ(dlg->Image->texture->width(), 48);
  EXPECT_EQ(dlg->Name->text, "20240101_003");
  ASSERT_TRUE(Click("CloseReadyWoodDialog"));
  EXPECT_FALSE(Visible("ReadyWoodDialog"));

  // A damaged project stays here with the reason.
  ASSERT_TRUE(Click("Tile:Level009"));
  ASSERT_TRUE(Click("Edit"));
  Frames(2);
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Gallery");
  EXPECT_NE(Gallery()->Message->text.find("Level009"), std::string::npos);

  // So does one whose piece could not be built, with what is out of bounds.
  SaveProject("Level010", true, true, 1e8f);
  Load("Gallery");
  ASSERT_TRUE(Click("Tile:Level010"));
  ASSERT_TRUE(Click("Edit"));
  Frames(2);
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Gallery");
  EXPECT_NE(Gallery()->Message->text.find("Level010: Width 1E+08 is outside 0.1 to 20"), std::string::npos)
      << Gallery()->Message->text;

  ASSERT_TRUE(Click("Tile:20240101_003"));
  ASSERT_TRUE(Click("Edit"));
  ASSERT_TRUE(WaitForScene("Ready", 1));
  const auto& project = global().CurrentWoodProfile;
  ASSERT_TRUE(project);
  EXPECT_EQ(project->Name.value_or(""), "20240101_003");
  EXPECT_FLOAT_EQ(project->Width, 3.5f);
  EXPECT_EQ(global().Mode, GameMode::Gallery);
}

// TO PICTURES in the open dialog stores the picture of the project shown, never one opened
// before it: a project whose picture is missing or damaged has nothing to store.
TEST_F(GalleryTest, ToPicturesNeverStoresThePictureOfAProjectOpenedBefore) {
  auto services = std::make_shared<RecordingPlatformServices>();
  engine.SetService<PlatformServices>(services);
  SaveProject("Level002");
  SaveProject("Level003", false);
  SaveProject("Level004", false);
  FileSystem::WriteAllAtomic(WoodProfileRepresentation::ImagePath("Level004"), "\xff\xd8 not a picture");
  Load("Gallery");
  ASSERT_TRUE(Click("Tile:Level002"));
  ASSERT_TRUE(Click("Open"));
  ASSERT_TRUE(Click("SaveToGallery"));
  Frames(1);
  ASSERT_EQ(services->gallerySaves.size(), 1u);
  EXPECT_EQ(services->gallerySaves[0].fileName, "Level002.jpg");
  // The player is told either way, over the open dialog.
  EXPECT_EQ(Shown(), ShareClass::kSavedMessage);
  for (const char* name : {"Level003", "Level004"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Click("CloseReadyWoodDialog"));
    ASSERT_TRUE(Click(std::string("Tile:") + name));
    ASSERT_TRUE(Click("Open"));
    ASSERT_TRUE(Click("SaveToGallery"));
    Frames(1);
    EXPECT_EQ(services->gallerySaves.size(), 1u);
    EXPECT_EQ(Shown().rfind("Cannot save to the gallery", 0), 0u) << Shown();
  }
}

// A stored project keeps no paint: editing it never shows the paint of the piece finished
// before (NEXT LEVEL leaves that piece's paint behind on the way to the menu).
TEST_F(GalleryTest, EditShowsTheStoredPieceWithoutThePaintOfTheLastFinishedPiece) {
  SaveProject("20240101_001");
  auto layer = std::make_shared<Texture>(16, 16);
  layer->Fill({200, 30, 40, 255});
  auto rep = std::make_shared<PaintingMaterialRepresentation>();
  rep->Set(layer);
  global().PaintingMatRepresentation = rep;
  global().Mode = GameMode::Game;
  global().CurrentSceneControllerName = "PaintingSceneController";
  auto finished = std::make_shared<WoodProfileRepresentation>();
  finished->MaterialNumber = 2;
  finished->Width = 4;
  finished->Height = 1;
  finished->Points = {{0, 0}, {0, -1}, {4, -1}, {4, 0}};
  finished->Name = "Level000";
  global().CurrentWoodProfile = finished;
  Load("Ready");
  ReadyObjects ready = FindReadyObjects(*engine.scenes.activeScene());
  ASSERT_NE(ready.controller, nullptr);
  ready.controller->ClickedOnName();
  ASSERT_TRUE(WaitForScene("MainMenu", 1));
  // It opens on the next level's page, where the gallery's entry is off screen.
  auto* menu = engine.scenes.activeScene()->FindObjectOfType<MainMenuSceneController>(true);
  ASSERT_NE(menu, nullptr);
  menu->OpenGallery();
  ASSERT_TRUE(WaitForScene("Gallery", 1));
  Frames(2);
  ASSERT_TRUE(Click("Tile:20240101_001"));
  ASSERT_TRUE(Click("Edit"));
  ASSERT_TRUE(WaitForScene("Ready", 1));
  Frames(2);
  ready = FindReadyObjects(*engine.scenes.activeScene());
  ASSERT_NE(ready.profile, nullptr);
  auto* mr = ready.profile->sceneObject()->GetComponent<MeshRenderer>();
  ASSERT_TRUE(mr && mr->material());
  EXPECT_TRUE(mr->material()->mainTexture != layer) << "the piece wears the paint of the piece before";
  ASSERT_NE(ready.profile->WoodMaterial, nullptr);
  EXPECT_TRUE(mr->material()->mainTexture == ready.profile->WoodMaterial->MainTexture);
}

// SAVE after EDIT writes the files of the tile that was edited: a file without a name inside
// or with the name of another project (renamed, copied from elsewhere) overwrites nothing else
// and writes no nameless ".xml".
TEST_F(GalleryTest, SavingAnEditedProjectWritesTheFilesOfItsTile) {
  const std::string xmlHead =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><WoodProfileRepresentation><MaterialNumber>2</MaterialNumber>"
      "<Width>3</Width><Height>1</Height><Points><Vector2><x>0</x><y>0</y></Vector2><Vector2><x>0</x><y>-1</y>"
      "</Vector2><Vector2><x>3</x><y>-1</y></Vector2><Vector2><x>3</x><y>0</y></Vector2></Points>";
  const struct {
    const char* file;
    const char* inside;  // the Name element, or none
  } cases[] = {{"20240101_004", nullptr}, {"20240101_005", "Level003"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    SaveProject("Level003");
    const std::string other = FileSystem::ReadAllBytes(WoodProfileRepresentation::ProjectFilePath("Level003"));
    FileSystem::WriteAllAtomic(WoodProfileRepresentation::ProjectFilePath(c.file),
                               xmlHead + (c.inside ? std::string("<Name>") + c.inside + "</Name>" : "") +
                                   "</WoodProfileRepresentation>");
    global().Mode = GameMode::Gallery;
    Load("Gallery");
    ASSERT_TRUE(Click(std::string("Tile:") + c.file));
    ASSERT_TRUE(Click("Edit"));
    ASSERT_TRUE(WaitForScene("Ready", 1));
    Frames(2);
    ASSERT_TRUE(Click("Done"));
    Frames(1);
    EXPECT_EQ(FileSystem::ReadAllBytes(WoodProfileRepresentation::ProjectFilePath("Level003")), other);
    EXPECT_FALSE(Exists("", ".xml"));
    EXPECT_FALSE(Exists("", ".jpg"));
    EXPECT_TRUE(Exists(c.file, "_t.jpg"));
    WoodProfileRepresentation saved;
    saved.LoadWoodFromFile(std::string(c.file) + ".xml");
    EXPECT_EQ(saved.Name.value_or("(none)"), c.file);
    EXPECT_FLOAT_EQ(saved.Width, 3);
  }
}

// A projects directory the gallery cannot list leaves the grid empty and says why.
TEST_F(GalleryTest, AProjectsDirectoryThatCannotBeListedIsAMessage) {
  FileSystem::CreateDirectories(FileSystem::PersistentDataPath());
  FileSystem::WriteAllAtomic(WoodProfileRepresentation::projectsDirectory(), "not a directory");
  ASSERT_NO_THROW(Load("Gallery"));
  EXPECT_TRUE(Names().empty());
  EXPECT_NE(Gallery()->Message->text.find("Cannot list the projects"), std::string::npos) << Gallery()->Message->text;
  ASSERT_NO_THROW(Click("ReturnToMainMenu"));
  EXPECT_TRUE(WaitForScene("MainMenu", 1));
}

// A project removed under the game's feet (another program, a second window) is not called
// damaged; its tile can still be removed.
TEST_F(GalleryTest, EditOfAProjectWhoseFileWentSaysItIsGone) {
  SaveProject("Level006");
  Load("Gallery");
  FileSystem::Delete(WoodProfileRepresentation::ProjectFilePath("Level006"));
  ASSERT_TRUE(Click("Tile:Level006"));
  ASSERT_TRUE(Click("Edit"));
  Frames(2);
  EXPECT_EQ(engine.scenes.activeScene()->name(), "Gallery");
  EXPECT_NE(Gallery()->Message->text.find("Cannot open Level006: its project file is gone"), std::string::npos)
      << Gallery()->Message->text;
  ASSERT_TRUE(Click("Remove"));  // the tile is still selected
  ASSERT_TRUE(Click("RemoveYes"));
  EXPECT_TRUE(Names().empty());
  for (const char* s : {".jpg", "_t.jpg"}) EXPECT_FALSE(Exists("Level006", s)) << s;
}

TEST_F(GalleryTest, GridScrollsByDragAndWheelAndHidesWhatIsOutside) {
  for (int i = 0; i < 20; ++i) SaveProject("Level0" + std::to_string(10 + i), false, true);
  Load("Gallery");
  ASSERT_EQ(Grid().Contents.size(), 20u);
  SceneObject* view = Object("GalleryView");
  auto* scroll = view->GetComponent<ScrollView>();
  ASSERT_GT(scroll->maxOffset(), 0);
  Rect r = RectTransform::Of(view)->ScreenRect();
  ContentScript* last = Grid().Contents.back();
  const Vec2 lastAt = RectTransform::Of(last->sceneObject())->ScreenCenter();
  ASSERT_LT(lastAt.y, r.yMin());  // below the viewport
  auto& events = UiEventSystem::For(engine);
  EXPECT_NE(events.HandlerAt(lastAt), last->GetComponent<Toggle>());
  auto drawn = [&](ContentScript* c) {
    for (const UiQuad& q : BuildUiDrawList(engine).quads)
      if (q.texture && c->Sprite && q.texture == c->Sprite->texture) return true;
    return false;
  };
  EXPECT_FALSE(drawn(last));
  EXPECT_TRUE(drawn(Grid().Contents.front()));

  // A drag upwards from a tile scrolls, the tile staying under the finger, and does not
  // select it.
  ContentScript* dragged = Grid().Contents[4];
  const Vec2 start = RectTransform::Of(dragged->sceneObject())->ScreenCenter();
  engine.input.QueuePress(start);
  Frames(1);
  for (int i = 1; i <= 8; ++i) {
    engine.input.QueueMouseMove(start + Vec2{0, 20.0f * static_cast<float>(i)});
    Frames(1);
  }
  EXPECT_EQ(events.HandlerAt(start + Vec2{0, 160}), dragged->GetComponent<Toggle>());
  engine.input.QueueRelease();
  Frames(3);
  EXPECT_NEAR(scroll->offset(), 160, 1);
  EXPECT_EQ(Grid().GetSelectedElement(), nullptr);

  // The wheel over the grid goes on to the end and no further; outside it does nothing.
  engine.input.QueueMouseMove({r.xMax() + 50, r.center().y});
  engine.input.QueueMouseWheel({0, -50});
  Frames(1);
  const float before = scroll->offset();
  engine.input.QueueMouseMove(r.center());
  engine.input.QueueMouseWheel({0, -50});
  Frames(1);
  EXPECT_GT(scroll->offset(), before);
  EXPECT_FLOAT_EQ(scroll->offset(), scroll->maxOffset());
  EXPECT_TRUE(drawn(last));
  EXPECT_FALSE(drawn(Grid().Contents.front()));
  // Now the last tile takes a tap.
  testing::TapAt(engine, RectTransform::Of(last->sceneObject())->ScreenCenter());
  EXPECT_EQ(Grid().GetSelectedElement(), last);
  engine.input.QueueMouseWheel({0, 100});
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->offset(), 0);
}

TEST_F(GalleryTest, PageAndDuplicateControlsOnlyLogAndBackLeadsToTheMenu) {
  Load("Gallery");
  Log::Capture log;
  for (const char* c : {"NextPage", "PreviousPage", "Dupplicate"}) {
    ASSERT_TRUE(Click(c));
    EXPECT_TRUE(log.Contains(c));
  }
  ASSERT_TRUE(Click("ReturnToMainMenu"));
  EXPECT_TRUE(WaitForScene("MainMenu", 1));
}

}  // namespace
}  // namespace qh
