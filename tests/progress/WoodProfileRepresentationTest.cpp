/*
 * Checks the stored form of a lathe project: a record is written as XML, read back, refused when
 * it is malformed or too large, and converted to and from a live profile. Expected bytes come from
 * literal text and from a second writer built on pugixml nodes, so a change of layout has to be
 * made in both. File tests work in the fixture's private directory and mostly start from the one
 * Sample record, which also shows whether a failed load altered its target. The naming tests set
 * the global mode and level first, because generated names depend on them.
 */
#include "progress/WoodProfileRepresentation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Xml.h"
#include "profile/BlankLimits.h"
#include "profile/WoodProfile.h"
#include "progress/ProgressFixture.h"

namespace qh {
namespace {

using testing::ProgressFixture;

const std::string kBom = "\xEF\xBB\xBF";
// Built from kBom during static initialization, which follows the order of definition within a
// file, so kBom has to stay above it.
const std::string kHead = kBom +
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?><WoodProfileRepresentation "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                          "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";

WoodProfileRepresentation Sample() {
  WoodProfileRepresentation r;
  r.MaterialNumber = 3;
  r.Width = 3.56f;
  r.Height = 1.23f;
  // The values probe number formatting: the float nearest 1.0000001 needs nine digits and is
  // written 1.00000012, while 1e-5 comes out in exponent form as 1E-05.
  r.Points = {{0, 0}, {0, -1.23f}, {1.0000001f, -0.28f}, {3.56f, 1e-5f}};
  r.TransformSimple.position = {-14.01f, -0.28f, 0};
  r.TransformSimple.rotation = {0, 25.66f, 24.36f};
  r.TransformSimple.scale = 1.76f;
  r.SceneryNr = 2;
  r.Name = "Level007";
  return r;
}

// Compares the stored bits, because == takes 0 and -0 as equal and a NaN as different from itself.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ProgressFixture, ProjectFileHasTheExactLayout) {
  EXPECT_EQ(Sample().ToXml(),
            kHead +
                "<MaterialNumber>3</MaterialNumber><Width>3.56</Width><Height>1.23</Height><Points>"
                "<Vector2><x>0</x><y>0</y></Vector2><Vector2><x>0</x><y>-1.23</y></Vector2>"
                "<Vector2><x>1.00000012</x><y>-0.28</y></Vector2><Vector2><x>3.56</x><y>1E-05</y></Vector2>"
                "</Points><TransformSimple><position><x>-14.01</x><y>-0.28</y><z>0</z></position>"
                "<rotation><x>0</x><y>25.66</y><z>24.36</z></rotation><scale>1.76</scale></TransformSimple>"
                "<SceneryNr>2</SceneryNr><Name>Level007</Name></WoodProfileRepresentation>");

  // A default record pins down two special cases: an empty point list is written as a self-closed
  // Points element, and an unset Name leaves no element at all.
  WoodProfileRepresentation empty;
  EXPECT_EQ(empty.ToXml(), kHead +
                               "<MaterialNumber>0</MaterialNumber><Width>0</Width><Height>0</Height><Points/>"
                               "<TransformSimple><position><x>0</x><y>0</y><z>0</z></position><rotation><x>0</x>"
                               "<y>0</y><z>0</z></rotation><scale>0</scale></TransformSimple>"
                               "<SceneryNr>0</SceneryNr></WoodProfileRepresentation>");
}

// The record as pugixml writes it from a tree of nodes: the reference for the direct writer.
std::string WrittenThroughNodes(const WoodProfileRepresentation& r) {
  // The caller compares whole strings, so elements must be appended here in the same order as
  // ToXml writes them.
  pugi::xml_document doc;
  pugi::xml_node root = Xml::NewRecordDocument(doc, "WoodProfileRepresentation");
  Xml::AppendInt(root, "MaterialNumber", r.MaterialNumber);
  Xml::AppendFloat(root, "Width", r.Width);
  Xml::AppendFloat(root, "Height", r.Height);
  pugi::xml_node points = root.append_child("Points");
  for (const Vec2& p : r.Points) {
    pugi::xml_node v = points.append_child("Vector2");
    Xml::AppendFloat(v, "x", p.x);
    Xml::AppendFloat(v, "y", p.y);
  }
  pugi::xml_node t = root.append_child("TransformSimple");
  for (auto [name, v] : {std::pair{"position", r.TransformSimple.position}, std::pair{"rotation", r.TransformSimple.rotation}}) {
    pugi::xml_node e = t.append_child(name);
    Xml::AppendFloat(e, "x", v.x);
    Xml::AppendFloat(e, "y", v.y);
    Xml::AppendFloat(e, "z", v.z);
  }
  Xml::AppendFloat(t, "scale", r.TransformSimple.scale);
  Xml::AppendInt(root, "SceneryNr", r.SceneryNr);
  // This tests whether the optional is set, not whether the text is empty: a Name holding "" is
  // still appended.
  if (r.Name) Xml::AppendText(root, "Name", *r.Name);
  return Xml::Serialize(doc);
}

TEST_F(ProgressFixture, ProjectBytesMatchTheNodeTreeWriter) {
  // The fixed seed repeats the same sequence on each run, so the index printed on failure leads
  // back to the same record.
  std::mt19937 rng(5);
  auto anyFloat = [&] {
    const uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // About half the values are raw bit patterns, which can be NaN, infinite or denormal; the rest
    // are ordinary sizes between -20 and 20.
    return rng() % 2 ? f : std::uniform_real_distribution<float>(-20, 20)(rng);
  };
  for (int i = 0; i < 300; ++i) {
    WoodProfileRepresentation r;
    r.MaterialNumber = static_cast<int32_t>(rng());
    r.Width = anyFloat();
    r.Height = anyFloat();
    const int n = static_cast<int>(rng() % 40);
    for (int k = 0; k < n; ++k) r.Points.push_back({anyFloat(), anyFloat()});
    r.TransformSimple.position = {anyFloat(), anyFloat(), anyFloat()};
    r.TransformSimple.rotation = {anyFloat(), anyFloat(), anyFloat()};
    r.TransformSimple.scale = anyFloat();
    // The remainder 0 to 6 becomes -3 to 3. The cast comes before the subtraction because 0 - 3 in
    // unsigned arithmetic would wrap to a huge number.
    r.SceneryNr = static_cast<int32_t>(rng() % 7) - 3;
    // Every fifth record, starting with i = 0, keeps Name unset, so both writers are also compared
    // without that element.
    if (i % 5 != 0) {
      // Every byte value, markup and control characters and stray NULs included.
      std::string name;
      const int len = static_cast<int>(rng() % 12);
      // Below 256 the first byte is i itself: i = 38 gives a name starting with an ampersand,
      // unless the drawn length is 0. Later bytes are random, so most names are not valid UTF-8
      // and the writers must agree on those too.
      for (int k = 0; k < len; ++k) name.push_back(static_cast<char>(i < 256 ? (k == 0 ? i : rng() % 256) : rng() % 256));
      r.Name = name;
    }
    ASSERT_EQ(r.ToXml(), WrittenThroughNodes(r)) << i;
  }
}

TEST_F(ProgressFixture, SavedProjectLoadsBackBitIdentical) {
  WoodProfileRepresentation saved = Sample();
  saved.Points.push_back({std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
  // 12345678 is below 2^24 = 16777216, so a float holds it exactly and all eight digits have to
  // survive the trip through text.
  saved.Points.push_back({0.1f + 0.2f, 12345678.0f});
  std::string path = saved.SaveWoodToFile();
  EXPECT_EQ(path, projectsDir() + "/Level007.xml");

  WoodProfileRepresentation loaded;
  // The load takes a file name with its extension, relative to the projects directory, whereas the
  // save above derived the name from the record and returned the full path.
  loaded.LoadWoodFromFile("Level007.xml");
  EXPECT_EQ(loaded, saved);
  ASSERT_EQ(loaded.Points.size(), saved.Points.size());
  for (size_t i = 0; i < saved.Points.size(); ++i) {
    EXPECT_TRUE(SameBits(loaded.Points[i].x, saved.Points[i].x)) << i;
    EXPECT_TRUE(SameBits(loaded.Points[i].y, saved.Points[i].y)) << i;
  }

  // Not-a-number survives as not-a-number.
  saved.Width = std::numeric_limits<float>::quiet_NaN();
  // Overwrites the same file. The check below uses isnan because a NaN never equals itself, so
  // comparing whole records would fail even after a correct load.
  saved.SaveWoodToFile();
  loaded.LoadWoodFromFile("Level007.xml");
  EXPECT_TRUE(std::isnan(loaded.Width));
}

TEST_F(ProgressFixture, EmptyPointsAndAbsentNameRoundTrip) {
  WoodProfileRepresentation r;
  r.Name = "Empty";
  r.SaveWoodToFile();
  // Starting from a filled record shows that loading replaces the old points instead of adding to
  // them.
  WoodProfileRepresentation loaded = Sample();
  loaded.LoadWoodFromFile("Empty.xml");
  EXPECT_TRUE(loaded.Points.empty());
  EXPECT_EQ(loaded.Name, std::optional<std::string>("Empty"));

  r.Name.reset();
  // There is no Name to derive a file name from, so the test passes one.
  r.SaveWoodToFile("noname.xml");
  std::string bytes = FileSystem::ReadAllBytes(projectsDir() + "/noname.xml");
  // The search text leaves out the closing bracket, so it would find an opening tag as well as a
  // self-closed one.
  EXPECT_EQ(bytes.find("<Name"), std::string::npos);
  loaded.LoadWoodFromFile("noname.xml");
  EXPECT_FALSE(loaded.Name.has_value());
}

TEST_F(ProgressFixture, ReaderSkipsTheUnknownAndDefaultsTheMissing) {
  // Unlike the writer's output, this text has no byte order mark, is indented, puts spaces round a
  // number and carries an unknown attribute and unknown elements.
  std::string doc =
      "<?xml version=\"1.0\"?>\n<WoodProfileRepresentation extra=\"1\">\n  <Comment>hi</Comment>\n"
      "  <Width> 2.5 </Width>\n  <Points><Vector2><y>-1</y><w>9</w></Vector2><Other/></Points>\n"
      "  <Name>Level010</Name>\n</WoodProfileRepresentation>\n";
  WoodProfileRepresentation r = WoodProfileRepresentation::FromXml(doc, "test");
  EXPECT_EQ(r.Width, 2.5f);
  EXPECT_EQ(r.Height, 0);
  EXPECT_EQ(r.MaterialNumber, 0);
  ASSERT_EQ(r.Points.size(), 1u);
  // The missing x becomes 0, and the unknown w is dropped. The Other element beside it adds no
  // point, hence the size of 1 above.
  EXPECT_EQ(r.Points[0], (Vec2{0, -1}));
  EXPECT_EQ(r.TransformSimple, TransformSimple{});
  EXPECT_EQ(r.Name, std::optional<std::string>("Level010"));
}

TEST_F(ProgressFixture, UnreadableProjectsAreErrorsAndChangeNothing) {
  FileSystem::CreateDirectories(projectsDir());
  // The first entry shows that Points is required, although a missing Height simply reads as 0.
  // rawnul.xml passes its length, 80, because a string built from the bare literal would end at
  // the NUL and test a truncated document instead.
  const std::pair<const char*, std::string> bad[] = {
      {"nopoints.xml", "<WoodProfileRepresentation><Width>1</Width></WoodProfileRepresentation>"},
      {"other.xml", "<GameState><LevelNr>1</LevelNr></GameState>"},
      {"broken.xml", kHead + "<Width>1</Wid"},
      {"badnumber.xml", "<WoodProfileRepresentation><Width>1,5</Width><Points/></WoodProfileRepresentation>"},
      {"escape.xml", "<WoodProfileRepresentation><Points/><Name>../../x</Name></WoodProfileRepresentation>"},
      // Characters XML does not allow and control characters must not become part of a name.
      {"nul.xml", "<WoodProfileRepresentation><Points/><Name>a&#0;b</Name></WoodProfileRepresentation>"},
      {"nulhex.xml", "<WoodProfileRepresentation><Points/><Name>a&#x0;b</Name></WoodProfileRepresentation>"},
      {"rawnul.xml", std::string("<WoodProfileRepresentation><Points/><Name>a\0b</Name></WoodProfileRepresentation>", 80)},
      {"soh.xml", "<WoodProfileRepresentation><Points/><Name>a&#1;b</Name></WoodProfileRepresentation>"},
      {"newline.xml", "<WoodProfileRepresentation><Points/><Name>a&#10;b</Name></WoodProfileRepresentation>"},
      {"rawnewline.xml", "<WoodProfileRepresentation><Points/><Name>a\nb</Name></WoodProfileRepresentation>"},
      {"tab.xml", "<WoodProfileRepresentation><Points/><Name>a&#9;b</Name></WoodProfileRepresentation>"},
      {"c1.xml", "<WoodProfileRepresentation><Points/><Name>a&#x85;b</Name></WoodProfileRepresentation>"},
      {"fffe.xml", "<WoodProfileRepresentation><Points/><Name>a&#xFFFE;b</Name></WoodProfileRepresentation>"},
      {"surrogate.xml", "<WoodProfileRepresentation><Points/><Name>a&#xD800;b</Name></WoodProfileRepresentation>"},
      {"huge.xml", "<WoodProfileRepresentation><Points/><Name>a&#x110000;b</Name></WoodProfileRepresentation>"},
      {"nulnumber.xml", "<WoodProfileRepresentation><Width>1&#0;5</Width><Points/></WoodProfileRepresentation>"},
  };
  for (auto& [file, content] : bad) {
    FileSystem::WriteAllAtomic(projectsDir() + "/" + file, content);
    WoodProfileRepresentation r = Sample();
    // The entries fail for different reasons, so any exception will do. The comparison that
    // follows matters as much: values read before the fault, such as a good Width, must not reach
    // the record.
    EXPECT_ANY_THROW(r.LoadWoodFromFile(file)) << file;
    EXPECT_EQ(r, Sample()) << file;
  }
  WoodProfileRepresentation r = Sample();
  EXPECT_THROW(r.LoadWoodFromFile("missing.xml"), FileError);
  EXPECT_EQ(r, Sample());
}

// A project file past the limit (a huge one, or a name leading to an endless device) is
// refused with an error that says so, before it is read into memory.
TEST_F(ProgressFixture, ProjectFilesPastTheSizeLimitAreRefusedUnread) {
  FileSystem::CreateDirectories(projectsDir());
  const std::string huge = projectsDir() + "/huge.xml";
  FileSystem::WriteAllAtomic(huge, kHead);
  // Extending with truncate makes the file one byte longer than the limit without writing that
  // data out.
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(WoodProfileRepresentation::kMaxFileBytes + 1)), 0);
  // The device reports a size of 0 yet never ends, so a check of the reported size alone would let
  // it through. symlink fails if the link already exists, which is why a rerun depends on SetUp
  // emptying the directory.
  ASSERT_EQ(symlink("/dev/zero", (projectsDir() + "/endless.xml").c_str()), 0);
  for (const char* file : {"huge.xml", "endless.xml"}) {
    WoodProfileRepresentation r = Sample();
    try {
      r.LoadWoodFromFile(file);
      // ADD_FAILURE records the failure and carries on, so the record is still compared and the
      // second file still tried. FAIL would leave the test here.
      ADD_FAILURE() << file << " was read";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("larger than 16 MiB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(r, Sample()) << file;
  }
  // The largest piece a project may hold, written indented, stays well inside the limit.
  WoodProfileRepresentation big = Sample();
  big.Points.assign(BlankLimits::kMaxPoints, Vec2{-1.23456789f, -0.123456789f});
  // ToXml writes no indentation, so the factor of 3 leaves room for it. The coordinates have a
  // sign and many digits to make each point's text long.
  EXPECT_LT(big.ToXml().size() * 3, WoodProfileRepresentation::kMaxFileBytes);
}

// References decode as XML defines them; "vase..final" is a name, not a way out.
TEST_F(ProgressFixture, NamesAndNumbersReadAsXmlDefinesThem) {
  FileSystem::CreateDirectories(projectsDir());
  // Both references in the second entry mean U+00E9, which is C3 A9 in UTF-8. Inside CDATA nothing
  // is decoded, so the third name keeps its six literal characters and holds no NUL.
  const std::pair<const char*, const char*> good[] = {
      {"<Name>vase..final</Name>", "vase..final"},
      {"<Name>a&amp;b &lt;&#233;&#xE9;&gt;</Name>", "a&b <\xC3\xA9\xC3\xA9>"},
      {"<Name><![CDATA[a&#0;b]]></Name>", "a&#0;b"},
      {"<Name>..x</Name>", "..x"},
  };
  for (auto& [element, name] : good) {
    // Character 51 is the digit 3, so Width has to read as 3.5: references are decoded in number
    // elements as well as in names.
    FileSystem::WriteAllAtomic(projectsDir() + "/good.xml", std::string("<WoodProfileRepresentation><Width>&#51;.5</Width><Points/>") +
                                                             element + "</WoodProfileRepresentation>");
    WoodProfileRepresentation r;
    ASSERT_NO_THROW(r.LoadWoodFromFile("good.xml")) << element;
    EXPECT_EQ(r.Name, std::optional<std::string>(name));
    EXPECT_EQ(r.Width, 3.5f);
    // What was read saves under its own name and reads back the same.
    r.SaveWoodToFile();
    WoodProfileRepresentation back;
    back.LoadWoodFromFile(std::string(name) + ".xml");
    EXPECT_EQ(back, r) << element;
  }
}

TEST_F(ProgressFixture, NamesThatLeaveTheProjectsDirectoryAreRefused) {
  // Besides path separators and control characters, the list has malformed UTF-8: FF never occurs
  // in it, C0 AF is an overlong slash and ED A0 80 an encoded surrogate. C2 85 and EF BF BE are
  // well formed but stand for the control character U+0085 and the noncharacter U+FFFE.
  for (const std::string& bad :
       std::vector<std::string>{"../outside", "/etc/passwd", "a/b", "a\\b", "..", ".", std::string("a\0b", 3), "a\nb",
                                "a\rb", "a\tb", "a\x01", "a\x7f", "a\xC2\x85", "a\xFF", "a\xC0\xAF", "\xED\xA0\x80",
                                "a\xEF\xBF\xBE"}) {
    WoodProfileRepresentation r = Sample();
    r.Name = bad;
    EXPECT_THROW(r.SaveWoodToFile(), ProjectNameError) << bad;
    // Deleting applies the same rule as saving; otherwise "../outside" could remove a file beyond
    // the projects directory.
    EXPECT_THROW(WoodProfileRepresentation::DeleteProject(bad), ProjectNameError) << bad;
  }
  // The record's own Name is valid here, so this shows that an explicitly passed file name is
  // checked as well.
  EXPECT_THROW(Sample().SaveWoodToFile("../x.xml"), ProjectNameError);
  WoodProfileRepresentation r;
  EXPECT_THROW(r.LoadWoodFromFile("../../gameState.xml"), ProjectNameError);
  // From the projects directory, "../outside" plus the extension leads to this path, so its
  // absence shows the refusal came before any write.
  EXPECT_FALSE(FileSystem::Exists(dataDir + "/outside.xml"));

  try {
    WoodProfileRepresentation::ValidateName("../x");
    FAIL();
  } catch (const ProjectNameError& e) {
    EXPECT_NE(std::string(e.what()).find("'../x'"), std::string::npos) << e.what();
  }

  // Up to the longest name whose project file still fits the file system.
  for (std::string good : {std::string("Level007"), std::string("20240131_001"), std::string("vase..final"),
                           std::string(240, 'v'), std::string(251, 'w')}) {
    // The longest name has 251 bytes and, with the four of ".xml", reaches 255, the usual limit
    // for one file name on Linux.
    WoodProfileRepresentation ok = Sample();
    ok.Name = good;
    EXPECT_EQ(ok.SaveWoodToFile(), projectsDir() + "/" + good + ".xml");
    WoodProfileRepresentation back;
    back.LoadWoodFromFile(good + ".xml");
    EXPECT_EQ(back, ok);
    WoodProfileRepresentation::DeleteProject(good);
    EXPECT_FALSE(FileSystem::Exists(projectsDir() + "/" + good + ".xml"));
  }
}

// The file keeps any record; opening one as a piece refuses what cannot be built or drawn.
TEST_F(ProgressFixture, ProjectsBeyondThePieceLimitsDoNotOpenAsPieces) {
  WoodProfileRepresentation wide = Sample();
  wide.Width = 1e8f;
  wide.SaveWoodToFile();
  WoodProfileRepresentation r = Sample();
  // The stored file and Sample share the name Level007. A different name here makes it visible if
  // the refused load changed the record after all.
  r.Name = "other";
  try {
    r.LoadPieceFromFile("Level007.xml");
    ADD_FAILURE() << "opened";
  } catch (const PieceLimitError& e) {
    EXPECT_NE(std::string(e.what()).find("Level007.xml: Width 1E+08 is outside 0.1 to 20"), std::string::npos) << e.what();
  }
  EXPECT_EQ(r.Name, std::optional<std::string>("other"));
  // LoadWoodFromFile applies no piece limits, so the same file that was just refused now loads in
  // full, Width 1E+08 included.
  r.LoadWoodFromFile("Level007.xml");
  EXPECT_EQ(r, wide) << "the record itself reads back as stored";

  // Replaces the file under the same name with a Width of 3.56, inside 0.1 to 20, so the piece
  // opens.
  Sample().SaveWoodToFile();
  r.LoadPieceFromFile("Level007.xml");
  EXPECT_EQ(r, Sample());
}

TEST_F(ProgressFixture, SaveLogsThePathAndReportsFailure) {
  Log::Capture log;
  Sample().SaveWoodToFile();
  EXPECT_TRUE(log.Contains(projectsDir() + "/Level007.xml"));

  // The projects directory cannot be made: a file stands in its place.
  std::string other = dataDir + "/blocked";
  // This relies on the save looking the variable up again. TearDown restores the value from before
  // SetUp, so the change does not leak into later tests.
  setenv("QUERNHOLLOW_DATA_DIR", other.c_str(), 1);
  FileSystem::CreateDirectories(other);
  FileSystem::WriteAllAtomic(other + "/LatheProjects", "not a directory");
  EXPECT_THROW(Sample().SaveWoodToFile(), FileError);
}

TEST_F(ProgressFixture, RemovingAProjectDeletesItsThreeFiles) {
  Sample().SaveWoodToFile();
  Touch(projectsDir() + "/Level007_t.jpg");
  WoodProfileRepresentation::DeleteProject("Level007");  // the picture never existed
  // The pattern "*" lists whatever is left, so a leftover of any kind fails the test, not just the
  // two files made above.
  EXPECT_TRUE(FileSystem::ListFiles(projectsDir(), "*").empty());
}

// Years count from 1900 and months from 0, so 31 January 2024 is stored as 124, 0, 31. With
// tm_isdst at -1, mktime works out daylight saving itself, and noon keeps an hour's shift from
// changing the date.
std::time_t LocalNoon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST_F(ProgressFixture, NamesFollowTheModeAndTheLocalDate) {
  const std::time_t day = LocalNoon(2024, 1, 31);
  global().Mode = GameMode::Game;
  // In Game mode the name is the level number padded to three digits, and the date passed in plays
  // no part.
  for (auto [level, name] : {std::pair{0, "Level000"}, {5, "Level005"}, {71, "Level071"}, {123, "Level123"}}) {
    global().GameState.LevelNr = level;
    EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), name);
  }

  global().Mode = GameMode::Create;
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "20240131_001") << "no projects directory";
  Touch(projectsDir() + "/20240130_004.xml");
  // This one has the right day but is a picture. Only xml files count, so the next name is still
  // 001.
  Touch(projectsDir() + "/20240131_003.jpg");
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "20240131_001") << "only other days";
  Touch(projectsDir() + "/20240131_001.xml");
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "20240131_002");
  Touch(projectsDir() + "/20240131_009.xml");
  // The counter follows the highest stored number rather than filling the first gap: with 001 and
  // 009 present the result is 010, not 002.
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "20240131_010");
  global().Mode = GameMode::Gallery;
  // The result repeats because generating a name reserves nothing; only a stored file moves the
  // counter on.
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "20240131_010");

  global().Mode = GameMode::Win;
  EXPECT_EQ(WoodProfileRepresentation::GenerateName(day), "");
}

// A name the counter rule would hand out again must not overwrite a stored project.
TEST_F(ProgressFixture, DatedNamesNeverReuseAStoredProject) {
  Touch(projectsDir() + "/20240131_001.xml");
  Touch(projectsDir() + "/20240131_zzz.xml");  // sorts last, its counter does not parse
  EXPECT_EQ(WoodProfileRepresentation::GenerateDatedName("20240131"), "20240131_002");
  Touch(projectsDir() + "/20240201_999.xml");
  // The counter grows to a fourth digit after 999 instead of wrapping round to a number already
  // used.
  EXPECT_EQ(WoodProfileRepresentation::GenerateDatedName("20240201"), "20240201_1000");
}

// A projects directory that cannot be listed (a file in its place, no read permission) gives
// the first name of the day, not an exception out of the menu or the turning scene: the save
// that follows reports the fault with the files untouched.
TEST_F(ProgressFixture, DatedNameWhenTheProjectsDirectoryCannotBeListed) {
  FileSystem::CreateDirectories(FileSystem::PersistentDataPath());
  // Touch puts a plain file at the path of the projects directory itself, which makes listing it
  // fail.
  Touch(projectsDir());
  // Declared outside the macro, since the assignment happens in a block of its own and the value
  // is needed afterwards.
  std::string name;
  ASSERT_NO_THROW(name = WoodProfileRepresentation::GenerateDatedName("20240131"));
  EXPECT_EQ(name, "20240131_001");
}

TEST_F(ProgressFixture, ProfileRecordReproducesTheProfile) {
  WoodProfile source;
  source.Width = 4.25f;
  source.Height = 1.5f;
  source.WoodMaterialNr = 7;
  source.GenerateStartPoints(5);
  source.ChangeOrientation(CuttingOrientation::Left);  // the record takes Points, not the mirror
  (*source.Points)[6]->position = {4.25f, -1.1f};
  source.SetOrientationPoints();

  global().Mode = GameMode::Game;
  global().GameState.LevelNr = 7;
  WoodProfileRepresentation r = WoodProfileRepresentation::GetFromWoodProfile(source);
  EXPECT_EQ(r.Name, std::optional<std::string>("Level007"));
  EXPECT_EQ(r.MaterialNumber, 7);
  EXPECT_EQ(r.TransformSimple, TransformSimple{});
  EXPECT_EQ(r.SceneryNr, 0);
  ASSERT_EQ(r.Points.size(), source.Points->size());
  // The record stores plain positions in the profile's own order, so the comparison goes index by
  // index.
  for (size_t i = 0; i < r.Points.size(); ++i) EXPECT_EQ(r.Points[i], (*source.Points)[i]->position);

  WoodProfile target;
  r.SetWoodProfile(target);
  EXPECT_EQ(target.Width, 4.25f);
  EXPECT_EQ(target.Height, 1.5f);
  // Turning the target back into a record lets the points be compared by value, as the profile
  // holds them through pointers.
  EXPECT_EQ(WoodProfileRepresentation::GetFromWoodProfile(target).Points, r.Points);

  WoodProfileRepresentation copy = r.Clone();
  // The copy has to own its points: if Clone shared them, this write would show up in r as well.
  copy.Points[0].x = 99;
  EXPECT_NE(copy.Points[0].x, r.Points[0].x);
}

}  // namespace
}  // namespace qh
