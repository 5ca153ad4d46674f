// quernhollow-cli silhouette: the target silhouettes of the levels.
//   silhouette check          one line per silhouette: its blank, levels, reach and scores
//   silhouette NR OUT.png     its picture, to look at
//   silhouette sheet OUT.png  all 76 pictures on a dark ground, in rows of ten
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Command.h"
#include "content/silhouettes/SilhouetteDesign.h"
#include "content/silhouettes/SilhouetteReach.h"
#include "content/silhouettes/Silhouettes.h"
#include "engine/io/InvariantNumber.h"
#include "engine/io/FileSystem.h"
#include "profile/WoodProfile.h"
#include "progress/FormCompare.h"
#include "progress/GlobalSceneController.h"

namespace {

// Checks the target silhouettes or draws them as PNG pictures. The check measures each outline
// against its blank, then plays both the exact outline and an uncut blank through the game's own
// FormCompare, to see that the first passes and the second does not. Scoring reads the level and
// mode from the shared GlobalSceneController, so Check installs the silhouettes and sets the mode
// before the first Score call. Run picks between the check, the sheet and a single picture.
constexpr float kNarrowChiselWidth = 0.25f;

// Scores an outline as if it had been turned in the given level. The level number is left behind
// in the shared state, so each call sets it anew. The mode and the silhouettes must already be in
// place.
float Score(int level, const std::vector<qh::Vec2>& profilePoints) {
  auto& global = qh::GlobalSceneController::Get();
  global.GameState.LevelNr = level;
  qh::WoodProfile profile;
  profile.ReplaceAllPoints(profilePoints);
  qh::FormCompare compare;
  compare.profileToCompare = &profile;
  compare.SetComparePercent();
  return compare.GetComparePercent();
}

// Builds the uncut blank of a level from its width and height alone, giving the points Score needs
// for the "nothing done yet" case.
std::vector<qh::Vec2> FreshBlank(const qh::Level& l) {
  qh::WoodProfile p;
  p.Width = l.Shape.width;
  p.Height = l.Shape.height;
  p.GenerateStartPoints(5);
  return p.GetProfilePoints(false);
}

int Check() {
  qh::InstallSilhouettes();
  auto& global = qh::GlobalSceneController::Get();
  global.Mode = qh::GameMode::Game;
  std::printf("nr\tkind\tblank\tpoints\tgroove\tthinnest\tlevels (turned/blank score)\n");
  int bad = 0;
  for (int nr = 0; nr < qh::kSilhouetteCount; ++nr) {
    // May be null when no design exists for the number; turnable is then false and the kind is
    // printed as "-".
    const qh::SilhouetteDesign* d = qh::FindSilhouetteDesign(nr);
    const std::vector<qh::Vec2> outline = qh::SilhouetteKeyOutline(nr);
    const qh::SilhouetteBlank blank = qh::SilhouetteBlankFor(nr);
    const qh::SilhouetteReach reach = qh::MeasureSilhouetteReach(outline, kNarrowChiselWidth);
    // The outline's radius is compared with the blank's height directly, so that height acts as a
    // radius here and not as a diameter.
    const bool fits = reach.maxRadius <= blank.height && reach.minX >= 0 && reach.maxX <= blank.width;
    // The outline must start and end on the axis, run forward only and stay inside the blank. Its
    // groove excess may be at most 0.03 and its thinnest inner radius at least 0.1, both limits
    // included.
    const bool turnable = d && reach.startsOnAxis && reach.endsOnAxis && reach.forwardOnly && fits &&
                    reach.grooveExcess <= 0.03f && reach.minInnerRadius >= 0.1f;
    std::string levels;
    bool scoresApart = true;  // the exact turn passes, the fresh blank is far from it
    for (const qh::Level& l : global.LevelCollection.Levels) {
      // One silhouette can serve several levels or none. With none, scoresApart stays true and the
      // verdict rests on turnable alone.
      if (l.SpriteNr != nr) continue;
      const float turned = Score(l.LevelNr, outline), fresh = Score(l.LevelNr, FreshBlank(l));
      // Both limits are strict and one bad level is enough to fail the silhouette: 98 against 60
      // passes, 98 against 92 does not, and neither does exactly 95 for the turned piece.
      scoresApart = scoresApart && turned > 95 && fresh < 90;
      levels += " " + std::to_string(l.LevelNr) + " (" + qh::InvariantNumber::FormatFloat(turned) + "/" +
                qh::InvariantNumber::FormatFloat(fresh) + ")";
    }
    const bool ok = turnable && scoresApart;
    if (!ok) ++bad;
    // The last column names one fault at most. An outline that cannot be turned is reported as
    // such, even when its scores are too close as well.
    std::printf("%d\t%s\t%gx%g\t%zu\t%.3f@%.2f\t%.3f\t%s%s\n", nr, d ? d->kind : "-", static_cast<double>(blank.width),
                static_cast<double>(blank.height), outline.size(), static_cast<double>(reach.grooveExcess),
                static_cast<double>(reach.grooveExcessX), static_cast<double>(reach.minInnerRadius),
                levels.empty() ? " none" : levels.c_str(),
                turnable ? (ok ? "" : "\tSCORES TOO CLOSE") : "\tNOT TURNABLE");
  }
  std::printf("%d of %d silhouettes can be turned from their blanks and tell a turned piece from the blank\n", qh::kSilhouetteCount - bad,
              qh::kSilhouetteCount);
  // The exit status lets a script notice a bad silhouette without reading the table.
  return bad == 0 ? 0 : 1;
}

// Draws each silhouette into its own square cell and saves the whole grid as one PNG.
int Sheet(const std::string& path) {
  constexpr int kCell = 200, kColumns = 10;
  // Rounds up so that a part-filled last row still gets its space: 76 silhouettes in ten columns
  // give (76 + 9) / 10 = 8 rows.
  const int rows = (qh::kSilhouetteCount + kColumns - 1) / kColumns;
  qh::Texture sheet(kCell * kColumns, kCell * rows, qh::TextureFormat::RGBA32, false);
  const qh::Rgba ground{0.16f, 0.12f, 0.09f, 1};
  sheet.Fill(qh::Rgba32::From(ground));
  for (int nr = 0; nr < qh::kSilhouetteCount; ++nr) {
    qh::SpritePtr s = qh::MakeSilhouetteSprite(nr, true);
    const qh::Texture& pic = *s->texture;
    // Every picture at the same pixels per profile unit, shrunk only where it would not fit.
    const float fit = std::min(1.0f, static_cast<float>(kCell - 8) / static_cast<float>(std::max(pic.width(), pic.height())));
    // A picture 384 wide and 100 high gets fit 192 / 384 = 0.5 and is drawn as 192 by 50, which
    // leaves 4 pixels at each side of its 200 pixel cell. Smaller pictures keep their size, as fit
    // stops at 1.
    const int w = static_cast<int>(static_cast<float>(pic.width()) * fit);
    const int h = static_cast<int>(static_cast<float>(pic.height()) * fit);
    const int cx = (nr % kColumns) * kCell + (kCell - w) / 2;
    // Texture rows count from the bottom, so the row is flipped to put silhouette 0 at the top
    // left. Number 12 falls in column 2 and the second row from the top, which is cell row 8 - 1 -
    // 1 = 6.
    const int cy = (rows - 1 - nr / kColumns) * kCell + (kCell - h) / 2;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The added 0.5 samples at the centre of each target pixel, which keeps the shrunk picture
        // from shifting by half a pixel.
        const qh::Rgba c = pic.GetPixelBilinear((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                                (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
        // The picture's alpha is the blend weight, so clear pixels show the ground and half-clear
        // edges mix with it. The colour itself is made opaque, which keeps the sheet opaque too.
        qh::Rgba out = qh::Rgba::Lerp(ground, qh::Rgba{c.r, c.g, c.b, 1}, c.a);
        sheet.SetPixel(cx + x, cy + y, out);
      }
  }
  try {
    qh::FileSystem::WriteAllAtomic(path, sheet.EncodeToPNG());
  } catch (const std::exception& e) {
    return qhcli::Fail(e.what());
  }
  std::printf("%d silhouettes: %s\n", qh::kSilhouetteCount, path.c_str());
  return 0;
}

// The pictures keep their transparent ground: PNG only, under a name that says so.
std::string PngNameFault(const std::string& path) {
  // An empty result means the name is accepted.
  return qhcli::HasExtension(path, ".png") ? "" : "the picture '" + path + "' must end in .png";
}

// The output name is checked before any drawing for both two-argument forms. "sheet" is tried
// before the number, since it would otherwise be refused as a bad NR.
int Run(const std::vector<std::string>& args) {
  if (args.size() == 1 && args[0] == "check") return Check();
  if (args.size() == 2) {
    if (const std::string fault = PngNameFault(args[1]); !fault.empty()) return qhcli::Fail("silhouette: " + fault);
  }
  if (args.size() == 2 && args[0] == "sheet") return Sheet(args[1]);
  if (args.size() != 2) return qhcli::Fail("usage: silhouette check | silhouette NR OUT.png");
  int32_t nr = -1;
  if (!qh::InvariantNumber::ParseInt(args[0], nr) || nr < 0 || nr >= qh::kSilhouetteCount)
    return qhcli::Fail("NR must be a silhouette number from 0 to " + std::to_string(qh::kSilhouetteCount - 1) +
                       ", not '" + args[0] + "'");
  // Uses the same flag as the sheet, so a single picture matches the one in its cell before
  // shrinking and blending.
  qh::SpritePtr s = qh::MakeSilhouetteSprite(nr, true);
  try {
    qh::FileSystem::WriteAllAtomic(args[1], s->texture->EncodeToPNG());
  } catch (const std::exception& e) {
    return qhcli::Fail(e.what());
  }
  std::printf("%s (%s): %s, %dx%d\n", s->name.c_str(), qh::FindSilhouetteDesign(nr)->kind, args[1].c_str(),
              s->texture->width(), s->texture->height());
  return 0;
}

const qhcli::CommandRegistrar reg{{"silhouette", "silhouette check | silhouette NR OUT.png | silhouette sheet OUT.png", Run}};

}  // namespace
