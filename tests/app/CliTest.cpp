// The command-line tool, run as a player would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "content/silhouettes/Silhouettes.h"
#include "engine/io/FileSystem.h"
#include "engine/io/InvariantNumber.h"
#include "profile/WoodProfile.h"
#include "progress/LevelCollection.h"
#include "progress/ProgressFixture.h"
#include "progress/WoodProfileRepresentation.h"

namespace qh {
namespace {

// What one run of the tool left behind; status stays -1 unless the process exited by itself.
struct CliResult {
  int status = -1;
  std::string out, err;
};

// Runs the built tool as a separate process and judges it from outside, by its exit status, its
// two output streams and the files it leaves.
class CliTest : public testing::ProgressFixture {
 protected:
  // `env`: a prefix such as "env -u NAME" the tool runs under.
  CliResult Run(const std::string& args, const std::string& env = "") {
    // Both captures are overwritten by the next run, so their contents are read into the result
    // before Run returns.
    std::string outFile = dataDir + "/cli.out", errFile = dataDir + "/cli.err";
    // The shell splits this line. Only the tool's path and the capture files are quoted here, so
    // callers must quote any path they put in args.
    std::string cmd = env + " '" + std::string(QH_CLI_PATH) + "' " + args + " >'" + outFile + "' 2>'" + errFile + "'";
    int raw = std::system(cmd.c_str());
    CliResult r;
    // system() returns a wait status, not the exit code; a process ended by a signal has no exit
    // code and gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = FileSystem::ReadAllBytes(outFile);
    r.err = FileSystem::ReadAllBytes(errFile);
    return r;
  }
  // Counts newline characters, so text without a final newline is one short: "a\nb" gives 1. A
  // count of 1 therefore also requires the line to be ended.
  static size_t Lines(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += c == '\n';
    return n;
  }
};

TEST_F(CliTest, LevelsListsTheCatalogue) {
  CliResult r = Run("levels");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.err.empty());
  std::istringstream in(r.out);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) lines.push_back(line);
  // Levels are numbered from 0, so the last row is 71. The size must be asserted before the rows
  // are indexed.
  ASSERT_EQ(lines.size(), 72u);
  // Whole rows are compared, tabs included. The first, the last and one with long fractions such
  // as 0.6340431 would show a change in column order or in number formatting.
  EXPECT_EQ(lines[0], "0\t73\t1\t3.56\t1.23\t0\t-14.01\t-0.28\t0\t0\t25.66\t24.36\t1.76");
  EXPECT_EQ(lines[4], "4\t18\t1\t5.486332\t0.6340431\t0\t-14\t-2.08\t-0.64\t357.28\t198.92\t204.2\t1.64");
  EXPECT_EQ(lines[71], "71\t72\t21\t3.5\t2.01\t2\t-13.5\t0.32\t0\t0\t31.07\t0\t1.48");
}

// Two runs share one projects directory, so the second has to notice the first one's file and
// count on from 001 to 002.
TEST_F(CliTest, NewProjectSavesADatedBlank) {
  CliResult first = Run("new-project 7 4.5 1.8");
  ASSERT_EQ(first.status, 0) << first.err;
  CliResult second = Run("new-project 12 2 0.5");
  ASSERT_EQ(second.status, 0) << second.err;
  ASSERT_EQ(Lines(first.out), 1u);
  // The tool prints the path and a newline; the newline is cut off to get a usable path.
  std::string path = first.out.substr(0, first.out.size() - 1);
  // rfind with position 0 matches only at the very start, which makes it a prefix test.
  EXPECT_EQ(path.rfind(projectsDir() + "/", 0), 0u) << path;
  EXPECT_EQ(path.substr(path.size() - 8), "_001.xml");
  EXPECT_EQ(second.out.substr(second.out.size() - 9), "_002.xml\n");

  // Reading the file back shows that the arguments reached the record: material, width and height,
  // in that order.
  WoodProfileRepresentation r;
  r.LoadWoodFromPath(path);
  EXPECT_EQ(r.MaterialNumber, 7);
  EXPECT_EQ(r.Width, 4.5f);
  EXPECT_EQ(r.Height, 1.8f);
  EXPECT_EQ(r.Points.size(), 12u);
  // The outline runs below y = 0, so the corner at full width and full depth is (Width, -Height).
  EXPECT_EQ(r.Points[6], (Vec2{4.5f, -1.8f}));
  // The stored name must be the file name without its extension. A record without a name would
  // compare as ".xml" and fail.
  EXPECT_EQ(r.Name.value_or("") + ".xml", FileSystem::FileName(path));
}

// A project without a name is finished as a new dated project, never as the hidden, nameless
// ".xml", ".jpg" and "_t.jpg".
TEST_F(CliTest, FinishGivesANamelessProjectADatedName) {
  // Name is deliberately left unset; the rest is a valid profile with a groove rising to -0.6 in
  // the middle.
  WoodProfileRepresentation r;
  r.MaterialNumber = 2;
  r.Width = 4;
  r.Height = 1;
  r.Points = {{0, 0}, {0, -1}, {2, -0.6f}, {4, -1}, {4, 0}};
  const std::string file = dataDir + "/nameless.xml";
  FileSystem::WriteAllAtomic(file, r.ToXml());
  CliResult done = Run("finish '" + file + "' --size 320x180");
  // Finishing draws pictures. Only the message about OpenGL skips the test, so another failure
  // with status 1 still fails it.
  if (done.status == 1 && done.err.find("no usable OpenGL") != std::string::npos) GTEST_SKIP() << done.err;
  ASSERT_EQ(done.status, 0) << done.err;
  // These are the names that result from adding each suffix to an empty name.
  for (const char* hidden : {"/.xml", "/.jpg", "/_t.jpg"}) EXPECT_FALSE(FileSystem::Exists(projectsDir() + hidden)) << hidden;
  // The date part is not known beforehand, so the file is found by its counter, which is 001 for
  // the first project.
  const std::vector<std::string> saved = FileSystem::ListFiles(projectsDir(), "*_001.xml");
  ASSERT_EQ(saved.size(), 1u) << done.out;
  // The path found on disk must also be the one reported on a line of its own after "project ".
  EXPECT_NE(done.out.find("project " + saved[0] + "\n"), std::string::npos) << done.out;
  WoodProfileRepresentation back;
  back.LoadWoodFromPath(saved[0]);
  EXPECT_EQ(back.Name.value_or("") + ".xml", FileSystem::FileName(saved[0]));
  // The thumbnail carries the new name too, not just the project file.
  EXPECT_TRUE(FileSystem::FileExists(projectsDir() + "/" + back.Name.value_or("") + "_t.jpg"));
}

// render and paint write what the file name says: a ".png" gets a PNG, ".jpg" and ".jpeg" a
// JPEG; any other name is refused with one line and nothing is written. So is a silhouette's
// name that is not ".png" and a template's that is not ".svg".
TEST_F(CliTest, PicturesComeInTheFormatTheirNameAsksFor) {
  // One valid project serves all the commands below, so a refusal can only come from the output
  // name.
  WoodProfileRepresentation r;
  r.MaterialNumber = 2;
  r.Width = 4;
  r.Height = 1;
  r.Points = {{0, 0}, {0, -1}, {2, -0.6f}, {4, -1}, {4, 0}};
  r.Name = "piece";
  const std::string project = dataDir + "/piece.xml";
  FileSystem::WriteAllAtomic(project, r.ToXml());
  // Besides unknown endings, the names try a known ending that is not the last, one cut short, one
  // with a letter too many, and one that belongs to the directory instead of the file.
  for (const char* command : {"render", "paint"})
    for (const char* file : {"a.txt", "a", "a.jpg.txt", "a.pn", "a.jpgx", "dir.jpg/a", "a.webp"}) {
      SCOPED_TRACE(std::string(command) + " " + file);
      const std::string out = dataDir + "/" + file;
      CliResult refused = Run(std::string(command) + " '" + project + "' '" + out + "' --size 64x48");
      EXPECT_EQ(refused.status, 1);
      EXPECT_EQ(Lines(refused.err), 1u) << refused.err;
      // These runs have no skip for a missing OpenGL, so the name has to be refused before any
      // drawing is attempted.
      EXPECT_NE(refused.err.find("must end in .jpg or .jpeg (JPEG) or .png (PNG)"), std::string::npos) << refused.err;
      EXPECT_FALSE(FileSystem::Exists(out));
    }
  // The card template is an SVG drawing, under no other name.
  for (const char* file : {"t.png", "t.txt", "t"}) {
    CliResult refused = Run("template '" + project + "' '" + dataDir + "/" + file + "'");
    EXPECT_EQ(refused.status, 1) << file;
    EXPECT_NE(refused.err.find("must end in .svg"), std::string::npos) << refused.err;
    EXPECT_FALSE(FileSystem::Exists(dataDir + "/" + file));
  }
  // The ending is accepted in capitals as well, and the next line checks that the content really
  // is SVG.
  ASSERT_EQ(Run("template '" + project + "' '" + dataDir + "/t.SVG'").status, 0);
  EXPECT_NE(FileSystem::ReadAllBytes(dataDir + "/t.SVG").find("<svg"), std::string::npos);
  // The silhouettes keep their transparent ground: PNG only.
  for (const char* args : {"3", "sheet"}) {
    SCOPED_TRACE(args);
    for (const char* file : {"s.jpg", "s.txt", "s"}) {
      CliResult refused = Run(std::string("silhouette ") + args + " '" + dataDir + "/" + file + "'");
      EXPECT_EQ(refused.status, 1) << file;
      EXPECT_NE(refused.err.find("must end in .png"), std::string::npos) << refused.err;
      EXPECT_FALSE(FileSystem::Exists(dataDir + "/" + file));
    }
  }
  ASSERT_EQ(Run("silhouette 3 '" + dataDir + "/s.PNG'").status, 0);
  // The name proves nothing about the content, so the leading bytes are compared with the PNG
  // signature.
  EXPECT_EQ(FileSystem::ReadAllBytes(dataDir + "/s.PNG").rfind("\x89PNG", 0), 0u);
  // Each command is tried with both formats and with mixed capitals. The magic is how a file of
  // that format begins: 0x89 and "PNG", or 0xFF 0xD8 for JPEG.
  const struct {
    const char* command;
    const char* file;
    const char* magic;
  } cases[] = {{"render", "a.png", "\x89PNG"}, {"render", "a.PNG", "\x89PNG"}, {"render", "a.jpg", "\xFF\xD8"},
               {"render", "a.JPEG", "\xFF\xD8"}, {"paint", "b.png", "\x89PNG"}, {"paint", "b.jpeg", "\xFF\xD8"},
               {"paint", "b.Jpg", "\xFF\xD8"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.file);
    const std::string out = dataDir + "/" + c.file;
    CliResult done = Run(std::string(c.command) + " '" + project + "' '" + out + "' --size 64x48");
    // The skip leaves the whole test, but by now the refusals, the template and the silhouettes
    // have been checked.
    if (done.status == 1 && done.err.find("no usable OpenGL") != std::string::npos) GTEST_SKIP() << done.err;
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(FileSystem::ReadAllBytes(out).rfind(c.magic, 0), 0u);
  }
}

// An OBJ whose name has spaces or a '#' still finds its material and picture: every name a
// statement refers to is one word naming a file beside the model.
TEST_F(CliTest, ObjExportRefersToFilesThatExistWhateverItsName) {
  WoodProfileRepresentation r;
  r.MaterialNumber = 2;
  r.Width = 4;
  r.Height = 1;
  r.Points = {{0, 0}, {0, -1}, {2, -0.6f}, {4, -1}, {4, 0}};
  r.Name = "piece";
  const std::string project = dataDir + "/piece.xml";
  FileSystem::WriteAllAtomic(project, r.ToXml());
  // The word after `keyword` on its line, and whether the line holds exactly that one word.
  auto reference = [](const std::string& text, const std::string& keyword, bool& oneWord) {
    // The space after the keyword keeps a longer word that merely starts with it from matching.
    const size_t at = text.find(keyword + " ");
    if (at == std::string::npos) return std::string();
    // The rest of the line without its newline: for "mtllib piece.mtl" at 0 the newline is at 16,
    // and 16 - 0 - 6 - 1 = 9 characters remain.
    const std::string rest = text.substr(at + keyword.size() + 1, text.find('\n', at) - at - keyword.size() - 1);
    std::istringstream words(rest);
    std::string first, more;
    words >> first;
    // Reading a second word must fail, and a '#' is ruled out because it starts a comment in OBJ
    // and MTL files.
    oneWord = !(words >> more) && rest.find('#') == std::string::npos;
    return first;
  };
  for (const char* name : {"piece", "my vase", "vase #2", "  two  spaces "}) {
    SCOPED_TRACE(name);
    // The directory has a space in its name even for "piece", so a reference that included the
    // path would not be one word.
    const std::string dir = dataDir + "/" + name + " out";
    FileSystem::CreateDirectories(dir);
    const std::string obj = dir + "/" + name + ".obj";
    CliResult done = Run("export '" + project + "' '" + obj + "' --segments 8");
    // The chain is followed from file to file: the model names the material, and the material
    // names the picture. Each name is looked up beside the model.
    ASSERT_EQ(done.status, 0) << done.err;
    bool oneWord = false;
    const std::string mtl = reference(FileSystem::ReadAllBytes(obj), "mtllib", oneWord);
    EXPECT_TRUE(oneWord) << mtl;
    ASSERT_TRUE(FileSystem::FileExists(dir + "/" + mtl)) << mtl;
    const std::string picture = reference(FileSystem::ReadAllBytes(dir + "/" + mtl), "map_Kd", oneWord);
    EXPECT_TRUE(oneWord) << picture;
    EXPECT_TRUE(FileSystem::FileExists(dir + "/" + picture)) << picture;
    if (std::string(name) == "piece") {
      EXPECT_EQ(mtl, "piece.mtl");  // ordinary names as before
    }
  }
}

// The autoplayer's pieces never replace the player's own projects unless it is told where to
// put them: a directory of its own by default, named on stderr.
TEST_F(CliTest, AutoplayKeepsOutOfThePlayersProjects) {
  // Three separate places, so that the files found tell which rule chose the directory.
  const std::string home = dataDir + "/home", tmp = dataDir + "/tmp", told = dataDir + "/told";
  FileSystem::CreateDirectories(home);
  FileSystem::CreateDirectories(tmp);
  // With both variables removed, HOME alone decides where the player's data would be, and TMPDIR
  // brings the default output under the test's own directory.
  const std::string env = "env -u QUERNHOLLOW_DATA_DIR -u XDG_DATA_HOME HOME='" + home + "' TMPDIR='" + tmp + "'";
  CliResult played = Run("autoplay 0", env);
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.out.rfind("level 0 score ", 0), 0u) << played.out;
  EXPECT_FALSE(FileSystem::Exists(home + "/.local/share/Quernhollow")) << "the player's data directory was written";
  const std::string said = "autoplay: the pieces are saved in ";
  const size_t at = played.err.find(said);
  ASSERT_NE(at, std::string::npos) << played.err;
  // The directory is what stands between the announcement and the end of its line.
  const std::string where = played.err.substr(at + said.size(), played.err.find('\n', at) - at - said.size());
  // The slash after tmp rules out a sibling whose name merely starts the same.
  EXPECT_EQ(where.rfind(tmp + "/", 0), 0u) << where;
  // The directory named holds the pieces directly, and the level number is padded to three digits.
  // Given a data directory, as below, the tool puts them in its LatheProjects folder.
  EXPECT_TRUE(FileSystem::FileExists(where + "/Level000.xml")) << where;

  // Told by --data-dir or by the variable, it writes there, as the README's commands expect.
  CliResult direct = Run("autoplay 0 --data-dir '" + told + "'", env);
  ASSERT_EQ(direct.status, 0) << direct.err;
  EXPECT_TRUE(FileSystem::FileExists(told + "/LatheProjects/Level000.xml"));
  // A plain shell assignment before the command sets the variable for this run only. It names the
  // fixture's data directory, so the piece belongs in projectsDir().
  CliResult byVariable = Run("autoplay 0", "QUERNHOLLOW_DATA_DIR='" + dataDir + "'");
  ASSERT_EQ(byVariable.status, 0) << byVariable.err;
  EXPECT_TRUE(FileSystem::FileExists(projectsDir() + "/Level000.xml"));
  // The option without its value is an error; it must not fall back to the default directory.
  EXPECT_EQ(Run("autoplay 0 --data-dir", env).status, 1);
}

TEST_F(CliTest, BadInputIsOneLineAndStatusOne) {
  // The file exists but holds no project, which is a different failure from missing.xml.
  Touch(dataDir + "/garbage.xml");
  // Too many, too few, malformed and out-of-range arguments. Level 72 is one past the last, and
  // material 0 is refused while 1 is accepted in other tests.
  const std::string cases[] = {"",
                               "no-such-command",
                               "levels extra",
                               "new-project",
                               "new-project 0 5 2",
                               "new-project 3 five 2",
                               "new-project 3 5 -2",
                               "new-project 3 5 INF",
                               "score",
                               "score '" + dataDir + "/missing.xml' 3",
                               "score '" + dataDir + "/garbage.xml' 3",
                               "score '" + dataDir + "/garbage.xml' 72",
                               "score '" + dataDir + "/garbage.xml' x"};
  for (const std::string& args : cases) {
    CliResult r = Run(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    // Usage may take several lines, so the bare command is held only to the status and the empty
    // stdout.
    if (args.empty()) continue;  // the bare command prints its usage
    EXPECT_EQ(Lines(r.err), 1u) << args << ": " << r.err;
  }
  // A refused new-project must not even create the directory.
  EXPECT_FALSE(FileSystem::Exists(projectsDir()));
}

// Sizes and profiles beyond what a piece may measure are refused before anything is built
// from them; the largest and smallest accepted blanks save and render.
TEST_F(CliTest, AbsurdBlanksAreRefusedAndTheLimitsWork) {
  // 20.01 and 0.09 lie just outside the range, and 3.4E+38 is still a finite float, so a test for
  // infinity alone would miss it. NaN compares false with everything, so a check for "too small or
  // too large" would let it through.
  for (const char* size : {"1E+08 2", "3.4E+38 1", "2 1E+08", "NaN 1", "1 -INF", "1e-45 1", "1 1e-45", "20.01 1", "1 0.09", "0 1"}) {
    CliResult r = Run(std::string("new-project 1 ") + size);
    EXPECT_EQ(r.status, 1) << size;
    EXPECT_TRUE(r.out.empty()) << size;
    EXPECT_EQ(Lines(r.err), 1u) << size << ": " << r.err;
    EXPECT_NE(r.err.find("from 0.1 to 20"), std::string::npos) << r.err;
  }
  EXPECT_FALSE(FileSystem::Exists(projectsDir()));

  // The XML is put together as text so that numbers such as NaN or 1E+08 reach the tool exactly as
  // written. It returns the path already quoted for the command line.
  auto project = [&](const std::string& file, const std::string& width, const std::string& height,
                     const std::vector<std::string>& points) {
    std::string xml = "<WoodProfileRepresentation><MaterialNumber>2</MaterialNumber><Width>" + width + "</Width><Height>" +
                      height + "</Height><Points>";
    for (const std::string& p : points) xml += "<Vector2>" + p + "</Vector2>";
    xml += "</Points><Name>n</Name></WoodProfileRepresentation>";
    FileSystem::WriteAllAtomic(dataDir + "/" + file, xml);
    return "'" + dataDir + "/" + file + "'";
  };
  const std::vector<std::string> blank = {"<x>0</x><y>0</y>", "<x>0</x><y>-1</y>", "<x>4</x><y>-1</y>",
                                          "<x>4</x><y>0</y>"};
  // One point more than the 20000 allowed.
  std::vector<std::string> many(20001, "<x>1</x><y>-1</y>");
  std::vector<std::string> nanPoint = blank, farPoint = blank;
  // Index 2 is replaced, and the message is expected to name that same index, counted from 0.
  nanPoint[2] = "<x>NaN</x><y>-1</y>";
  farPoint[2] = "<x>1E+30</x><y>-1</y>";
  // Each file spoils one thing and is paired with the words that must name it, so a refusal for
  // another reason does not count.
  const std::pair<std::string, const char*> bad[] = {
      {project("wide.xml", "1E+08", "1", blank), "Width 1E+08"},
      {project("huge.xml", "3.4E+38", "1", blank), "Width 3.4E+38"},
      {project("nanwidth.xml", "NaN", "1", blank), "Width NaN"},
      {project("infheight.xml", "4", "INF", blank), "Height INF"},
      {project("flat.xml", "4", "0", blank), "Height 0"},
      {project("many.xml", "4", "1", many), "20001 profile points"},
      {project("nanpoint.xml", "4", "1", nanPoint), "profile point 2"},
      {project("farpoint.xml", "4", "1", farPoint), "profile point 2"},
  };
  for (auto& [file, expected] : bad) {
    // Scoring and rendering both load the file, and both must refuse it with the same words.
    for (const std::string& command : {"score " + file + " 3", "render " + file + " '" + dataDir + "/out.jpg' --size 64x48"}) {
      CliResult r = Run(command);
      EXPECT_EQ(r.status, 1) << command;
      EXPECT_EQ(Lines(r.err), 1u) << command << ": " << r.err;
      EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
    }
  }
  EXPECT_FALSE(FileSystem::Exists(dataDir + "/out.jpg"));
  // Removing one point gives exactly 20000. The ends are then put on y = 0 at x = 0 and x = 4,
  // where the valid outline above has them.
  many.pop_back();
  many.front() = "<x>0</x><y>0</y>";
  many.back() = "<x>4</x><y>0</y>";
  CliResult most = Run("score " + project("most.xml", "4", "1", many) + " 3");
  EXPECT_EQ(most.status, 0) << "20000 points are allowed: " << most.err;

  // Both ends of the range are included, for width and height alike.
  for (const char* size : {"20 20", "0.1 0.1"}) {
    CliResult made = Run(std::string("new-project 1 ") + size);
    ASSERT_EQ(made.status, 0) << size << ": " << made.err;
    std::string path = made.out.substr(0, made.out.size() - 1);
    CliResult shown = Run("render '" + path + "' '" + dataDir + "/out.jpg' --size 64x48");
    EXPECT_EQ(shown.status, 0) << size << ": " << shown.err;
    EXPECT_TRUE(FileSystem::Exists(dataDir + "/out.jpg")) << size;
    // Without this, the picture from the first size would satisfy the check for the second.
    std::remove((dataDir + "/out.jpg").c_str());
  }
}

// The sizes 3.56 and 1.23 are those in level 0's row of the catalogue, so the blank differs from
// the target only in its shape.
TEST_F(CliTest, ScoreMeasuresAStoredPieceAgainstTheLevelsSilhouette) {
  CliResult made = Run("new-project 1 3.56 1.23");
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string blank = made.out.substr(0, made.out.size() - 1);
  CliResult r = Run("score '" + blank + "' 0");
  ASSERT_EQ(r.status, 0) << r.err;
  float score = -1;
  // The score is the only thing printed. The number is parsed without regard to locale, after its
  // newline is cut off.
  ASSERT_TRUE(InvariantNumber::ParseFloat(r.out.substr(0, r.out.size() - 1), score)) << r.out;
  EXPECT_GT(score, 0);
  EXPECT_LT(score, 95);  // an untouched blank does not pass

  // The same blank turned exactly to level 0's silhouette passes.
  WoodProfile turned;
  // Size and level stay as they were, so only the outline can account for the higher score.
  turned.Width = 3.56f;
  turned.Height = 1.23f;
  turned.ReplaceAllPoints(SilhouetteKeyOutline(LevelCollection::DefaultLevels()[0].SpriteNr));
  WoodProfileRepresentation record = WoodProfileRepresentation::GetFromWoodProfile(turned);
  record.Name = "turned";
  // Saving returns the path, which goes straight into the command.
  r = Run("score '" + record.SaveWoodToFile() + "' 0");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(InvariantNumber::ParseFloat(r.out.substr(0, r.out.size() - 1), score)) << r.out;
  EXPECT_GT(score, 95);

  // The piece is valid, so the refusal must be about the level and say so.
  r = Run("score '" + blank + "' 72");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("LEVEL"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qh
