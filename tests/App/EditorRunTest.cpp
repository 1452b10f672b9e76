// The level editor in the real binary, driven by an input script as a designer would use it: open the
// editor from the menu, load level 37 by its number, draw a piece, recolour it, delete another, save the
// board through the file dialog; the saved file is a level the solver clears, and a third run plays it
// from the menu's file entry. Screenshots show a stroke being drawn and the inspector open.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BoardPlan.h"
#include "GameProcess.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"

namespace {

using AppTests::EventLines;
using AppTests::RunGame;
using TolpaArrow::Cell;
using TolpaArrow::LevelData;
using TolpaArrow::LevelDataParser;

constexpr int LEVEL_37 = 36;

// A window point (top-left origin) of a reference point (the canvas centre's frame, y up).
glm::vec2 Ui(float x, float y) { return {360 + x * AppTests::Screenshot::SCALE, 640 - y * AppTests::Screenshot::SCALE}; }

// What the run does on the board of level 37 as the editor builds it.
struct EditorPlan {
  LevelData board;                  // as built (mirrored while the switch is on)
  std::vector<glm::vec2> stroke;    // piece 0's cells from the tail, drawn with the primary button (head last)
  glm::vec2 redrawTap{0.0f};        // a cell of piece 0, deleted and drawn again
  glm::vec2 deletedTap{0.0f};       // a cell of piece 1, deleted
};

EditorPlan PlanEdits() {
  return AppTests::OnBoard(LEVEL_37, [](const TolpaArrow::BoardRig& rig) {
    rig.loader->LoadLevel(LEVEL_37, true);
    rig.camera->fieldOfView = TolpaArrow::LevelLoader::FIELD_OF_VIEW;  // the zoom has ended
    EditorPlan plan;
    plan.board = *rig.loader->CurrentLevelData();
    auto window = [&](int index) {
      const Cell c = LevelDataParser::IndexToPosition(index, plan.board.XSize);
      const glm::vec3 p = rig.camera->WorldToScreenPoint(rig.loader->GetTileAtPosition(c)->GetNode()->Position());
      return glm::vec2(p.x, static_cast<float>(Engine::Screen::DEFAULT_HEIGHT) - p.y);
    };
    // Piece 0 is deleted and drawn again over its cells from its tail to its head.
    const auto& redrawn = plan.board.Arrows[0].Indices;
    for (auto it = redrawn.rbegin(); it != redrawn.rend(); ++it) plan.stroke.push_back(window(*it));
    plan.redrawTap = AppTests::TapPoint(rig, *rig.loader->SpawnedArrows()[0].Get());
    plan.deletedTap = AppTests::TapPoint(rig, *rig.loader->SpawnedArrows()[1].Get());
    return plan;
  });
}

class Script {
 public:
  Script& Tap(double t, glm::vec2 p) { return Line(t, "tap", p); }
  Script& Line(double t, const char* type, glm::vec2 p) {
    _out << "{\"t\": " << t << ", \"type\": \"" << type << "\", \"x\": " << p.x << ", \"y\": " << p.y << "}\n";
    return *this;
  }
  Script& Key(double t, const char* key) {
    _out << "{\"t\": " << t << ", \"type\": \"key\", \"key\": \"" << key << "\"}\n";
    return *this;
  }
  Script& Text(double t, const char* text) {
    _out << "{\"t\": " << t << ", \"type\": \"text\", \"text\": \"" << text << "\"}\n";
    return *this;
  }
  void WriteTo(const std::filesystem::path& path) const { std::ofstream(path) << _out.str(); }

 private:
  std::ostringstream _out;
};

TEST(EditorRunTest, ADesignerEditsLevel37AndSavesALevelTheGamePlays) {
  ASSERT_TRUE(std::filesystem::exists(AppTests::BINARY)) << AppTests::BINARY << " is not built";
  const EditorPlan plan = PlanEdits();
  ASSERT_GE(plan.stroke.size(), 2u);
  StorageTests::TempFolder data;
  const auto dir = data.Path();
  const std::vector<std::string> common{"--headless", "--dev", "--data-dir", (dir / "prefs").string()};
  auto run = [&](Script& script, const char* name, double seconds, std::vector<std::string> extra = {}) {
    script.WriteTo(dir / name);
    auto args = common;
    args.insert(args.end(), {"--seconds", std::to_string(seconds), "--input-script", (dir / name).string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunGame(args, dir);
  };

  // First, level 1 is won, so later runs open on the menu.
  Script first;
  first.Key(AppTests::FIRST_LEVEL_AT + 1, "Space");
  ASSERT_EQ(EventLines(run(first, "first.jsonl", AppTests::FIRST_LEVEL_AT + 5), "level_complete").size(), 1u);

  // The editing run: piece 0 is deleted and drawn again, recoloured, and piece 1 deleted.
  Script edit;
  edit.Tap(6.3, Ui(385, 744))          // the menu's "Editor"
      .Tap(6.7, Ui(-364, 620))         // the level number field
      .Text(6.9, "37")
      .Key(7.0, "Return")              // loads behind the loading panel; the camera settles by 10 s
      .Key(10.1, "Escape")             // the field lets go of the keyboard
      .Tap(10.3, plan.redrawTap)       // piece 0: the inspector opens
      .Key(10.5, "Z")                  // deleted
      .Key(10.7, "C");                 // drawing mode
  double t = 10.9;
  edit.Line(t, "press", plan.stroke.front());
  for (std::size_t i = 1; i < plan.stroke.size(); ++i) edit.Line(t += 0.1, "move", plan.stroke[i]);
  const double strokeShotAt = t - 0.05;  // the last cell not yet drawn
  // One step a statement: the time moves on between them.
  edit.Line(t += 0.1, "release", plan.stroke.back());
  edit.Key(t += 0.2, "C");              // back to selecting
  edit.Tap(t += 0.2, plan.redrawTap);   // the new piece
  edit.Tap(t += 0.3, Ui(-100, -792));   // swatch 3: colour 2
  const double inspectorShotAt = t + 0.2;
  edit.Tap(t += 0.4, plan.deletedTap);  // piece 1
  edit.Key(t += 0.2, "Z");
  edit.Tap(t += 0.3, Ui(369, 620));     // "Save File": the dialog opens with its name field typed into
  edit.Text(t += 0.3, "edited");
  edit.Key(t += 0.2, "Return");
  const auto strokeShot = dir / "editor_stroke.png", inspectorShot = dir / "editor_inspector.png";
  const std::string output = run(edit, "edit.jsonl", t + 0.5,
                                 {"--screenshot", strokeShot.string() + "@" + std::to_string(strokeShotAt), "--screenshot",
                                  inspectorShot.string() + "@" + std::to_string(inspectorShotAt)});
  ASSERT_FALSE(output.empty()) << "the run failed";
  if (const char* keep = std::getenv("TOLPA_KEEP_SCREENSHOTS")) {
    std::filesystem::copy_file(strokeShot, std::filesystem::path(keep) / "editor_stroke.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(inspectorShot, std::filesystem::path(keep) / "editor_inspector.png", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(dir / "edit.jsonl", std::filesystem::path(keep) / "edit.jsonl", std::filesystem::copy_options::overwrite_existing);
  }

  const auto text = Platform::ReadTextFile(dir / "edited.json");
  ASSERT_TRUE(text) << output;
  const auto saved = LevelDataParser::ParseLevelFromJson(*text);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(LevelDataParser::Validate(*saved).IsLevel()) << LevelDataParser::Validate(*saved).error;
  EXPECT_TRUE(TolpaArrow::BoardSolver::Solve(*saved).cleared);
  ASSERT_EQ(saved->Arrows.size(), plan.board.Arrows.size() - 1);  // two deleted, one drawn
  EXPECT_EQ(saved->Arrows.front(), plan.board.Arrows[2]);
  TolpaArrow::ArrowData redrawn = plan.board.Arrows[0];
  redrawn.fixedColor = 2;
  EXPECT_EQ(saved->Arrows.back(), redrawn) << "drawn again last, with the same cells, head, bends, and colour 2";

  // The stroke in progress: the preview line and the green markers over the board.
  const auto stroke = AppTests::Screenshot::Load(strokeShot);
  ASSERT_TRUE(stroke);
  auto green = [](AppTests::Rgb p) { return p.g > 180 && p.r < 90 && p.b < 90; };
  const glm::vec2 middle = plan.stroke[plan.stroke.size() / 2];
  EXPECT_GT(stroke->Share((middle.x - 360) / AppTests::Screenshot::SCALE, (640 - middle.y) / AppTests::Screenshot::SCALE, 12, green), 0.05f);
  // The inspector: a light card at the bottom of the screen.
  const auto inspector = AppTests::Screenshot::Load(inspectorShot);
  ASSERT_TRUE(inspector);
  auto card = [](AppTests::Rgb p) { return p.r > 235 && p.g > 225 && p.b > 205; };
  EXPECT_GT(inspector->Share(-300, -700, 20, card), 0.5f);

  // The saved file plays: the menu's file entry loads it and automatic play clears it.
  Script play;
  play.Tap(6.3, Ui(385, 856))  // "Load JSON"
      .Text(6.6, "edited.json")
      .Key(6.8, "Return")
      .Key(9.0, "Space");
  const std::string played = run(play, "play.jsonl", 22);
  EXPECT_EQ(EventLines(played, "level_complete").size(), 1u) << played;
}

}  // namespace
