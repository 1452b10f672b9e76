// Level file reading, writing, validation, mirroring, statistics and labels.
#include <gtest/gtest.h>

#include "LargeInputs.h"
#include "Platform/Log.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

namespace TolpaArrow {
namespace {

using Platform::LogKind;

// The worked example: a 3 x 2 board, head (1, 1) pointing up, body through (1, 0) to (0, 0).
LevelData WorkedExample() {
  LevelData level;
  level.XSize = 3;
  level.YSize = 2;
  // The values go in by position: Dx, Dy, X, Y, the cells from the head backwards, BendCount,
  // fixedColor. A cell index is x + y * XSize, so the head (1, 1) is 1 + 1 * 3 = 4. The body steps
  // down and then left, which makes the one bend.
  level.Arrows.push_back({0, 1, 1, 1, {4, 1, 0}, 1, -1});
  return level;
}

// Indentation, key order and the missing final newline all count, because the writer's text is
// compared with this as a whole.
constexpr const char* WORKED_EXAMPLE_TEXT = R"({
    "XSize": 3,
    "YSize": 2,
    "Arrows": [
        {
            "Dx": 0,
            "Dy": 1,
            "X": 1,
            "Y": 1,
            "Indices": [
                4,
                1,
                0
            ],
            "BendCount": 1,
            "fixedColor": -1
        }
    ]
})";

class LevelDataParserTest : public ::testing::Test {
 protected:
  Platform::CaptureSink log;
};

TEST_F(LevelDataParserTest, WritesTheWorkedExampleByteForByte) {
  const LevelData level = WorkedExample();
  EXPECT_EQ(LevelDataParser::SerializeLevelToJson(&level), WORKED_EXAMPLE_TEXT);
}

TEST_F(LevelDataParserTest, ReadsBackEveryFieldOfWhatItWrote) {
  LevelData level = WorkedExample();
  // The fixedColor of 3 shows that the value is really read, since the -1 of the first piece
  // equals the default. Cells 5 and 2 are neighbours and free, so no warning is due and the log
  // must stay empty.
  level.Arrows.push_back({0, 1, 2, 1, {5, 2}, 0, 3});
  const auto back = LevelDataParser::ParseLevelFromJson(LevelDataParser::SerializeLevelToJson(&level));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, level);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(LevelDataParserTest, AbsentKeysKeepTheirDefaultsAndUnknownKeysAreSkipped) {
  // Dx, BendCount and fixedColor are left out. Unknown keys sit at both levels, and one holds an
  // array, so the reader must step over a whole nested value.
  const auto level = LevelDataParser::ParseLevelFromJson(
      R"({"XSize":3,"YSize":2,"Extra":[1,2],"Arrows":[{"Dy":1,"X":1,"Y":1,"Indices":[4,1],"Note":"x"}]})");
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Arrows[0].fixedColor, -1);
  EXPECT_EQ(level->Arrows[0].Dx, 0);
  EXPECT_EQ(level->Arrows[0].BendCount, 0);
}

TEST_F(LevelDataParserTest, TextThatIsNotALevelIsRefusedWithTheReadersMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The messages are only beginnings, so "not json" pins the prefix and leaves the rest of the
  // wording free. On a 3 x 2 board the indexes run from 0 to 5, which puts 6 and -1 outside. A
  // null entry counts as a piece without cells.
  const Case cases[] = {
      {"not json", "Error parsing JSON level: "},
      {R"({"XSize":"3","YSize":2})", "Error parsing JSON level: XSize: expected an integer"},
      {R"({"XSize":0,"YSize":2})", "Error parsing JSON level: the board 0 x 2 is outside 1..256 cells a side"},
      {R"({"XSize":3,"YSize":257})", "Error parsing JSON level: the board 3 x 257 is outside 1..256 cells a side"},
      {R"({"XSize":3,"YSize":2,"Arrows":[{"Indices":[4]}]})",
       "Error parsing JSON level: piece 0 has 1 cells; a piece needs at least 2"},
      {R"({"XSize":3,"YSize":2,"Arrows":[null]})", "Error parsing JSON level: piece 0 has 0 cells; a piece needs at least 2"},
      {R"({"XSize":3,"YSize":2,"Arrows":[{"Dy":1,"Indices":[4,1]},{"Indices":[5,6]}]})",
       "Error parsing JSON level: piece 1 has the cell index 6, outside the board of 6 cells"},
      {R"({"XSize":3,"YSize":2,"Arrows":[{"Indices":[-1,0]}]})",
       "Error parsing JSON level: piece 0 has the cell index -1, outside the board of 6 cells"},
  };
  for (const Case& c : cases) {
    // The sink lasts for the whole test; without this the errors of earlier cases would add up and
    // the count of exactly one would fail.
    log.Clear();
    EXPECT_FALSE(LevelDataParser::ParseLevelFromJson(c.text)) << c.text;
    ASSERT_EQ(log.Count(LogKind::Error), 1) << c.text;
    EXPECT_EQ(log.Messages(LogKind::Error)[0].rfind(c.message, 0), 0u) << log.Messages(LogKind::Error)[0];
  }
}

TEST_F(LevelDataParserTest, FlawsAnEditorCanDrawAreOnlyWarnings) {
  struct Case {
    const char* arrows;
    const char* warning;
  };
  // Cell 1 is (1, 0) and cell 5 is (2, 1), a diagonal step. A direction is checked against the
  // head minus the second cell: (1, 1) - (1, 0) = (0, 1), which the Dx of 1 in the last case
  // contradicts. Each case breaks a single rule, so the text names the one warning to expect.
  const Case cases[] = {
      {R"([{"Dy":1,"Indices":[4,1,5]}])", "piece 0: the cells 1 and 5 are not neighbours"},
      {R"([{"Dy":1,"Indices":[4,1,4]}])", "piece 0 visits the cell 4 twice"},
      {R"([{"Dy":1,"Indices":[4,1]},{"Dx":1,"Indices":[2,1]}])", "the cell 1 is held by pieces 0 and 1"},
      {R"([{"Dx":1,"Indices":[4,1]}])", "piece 0: the direction (1, 0) disagrees with its first step (0, 1)"},
  };
  for (const Case& c : cases) {
    log.Clear();
    const std::string text = std::string(R"({"XSize":3,"YSize":2,"Arrows":)") + c.arrows + "}";
    EXPECT_TRUE(LevelDataParser::ParseLevelFromJson(text)) << text;
    EXPECT_TRUE(log.Has(LogKind::Warning, c.warning)) << text;
    EXPECT_EQ(log.Count(LogKind::Error), 0);
  }
}

TEST_F(LevelDataParserTest, TextAssetFailuresHaveTheirOwnTexts) {
  EXPECT_FALSE(LevelDataParser::ParseLevelFromTextAsset(nullptr));
  EXPECT_TRUE(log.Has(LogKind::Error, "TextAsset is null!"));

  log.Clear();
  // YSize is absent and stays 0, hence "-1 x 0". This entry point logs "Error parsing level JSON",
  // the plain text one "Error parsing JSON level"; the two prefixes must stay distinct.
  const LevelFile broken("broken__3x2___t", "{\"XSize\":-1}");
  EXPECT_FALSE(LevelDataParser::ParseLevelFromTextAsset(&broken));
  EXPECT_TRUE(log.Has(LogKind::Error, "Error parsing level JSON: the board -1 x 0"));

  const LevelFile good("good__3x2___t", WORKED_EXAMPLE_TEXT);
  EXPECT_EQ(LevelDataParser::ParseLevelFromTextAsset(&good), WorkedExample());
}

// A level file of 8,000 pieces (a reader quadratic in its pieces took seconds over it).
TEST_F(LevelDataParserTest, AFileOfEightThousandPiecesReadsWhole) {
  const auto level = LevelDataParser::ParseLevelFromJson(TestSupport::LargeInputs::LevelFile(8000));
  ASSERT_TRUE(level);
  ASSERT_EQ(level->Arrows.size(), 8000u);
  EXPECT_EQ(level->Arrows.back().Indices, (std::vector<int>{15999, 15998}));
}

TEST_F(LevelDataParserTest, SerializingNoRecordGivesEmptyText) {
  EXPECT_EQ(LevelDataParser::SerializeLevelToJson(nullptr), "");
  EXPECT_TRUE(log.Has(LogKind::Error, "LevelData is null!"));
}

TEST_F(LevelDataParserTest, MirrorsLeftToRightOnAFiveWideBoard) {
  LevelData level;
  level.XSize = 5;
  level.YSize = 2;
  // Column x becomes XSize - 1 - x and the row stays. Index 0 is (0, 0) and goes to (4, 0), index
  // 4; index 4 goes to 0; index 7 is (2, 1) in the middle column and stays. The list keeps its
  // order. These cells form no real path: each field is mirrored on its own, without validation.
  level.Arrows.push_back({1, 0, 0, 1, {0, 4, 7}, 2, 3});
  const LevelData mirrored = LevelDataParser::FlipHorizontally(level);
  EXPECT_EQ(mirrored.Arrows[0].Indices, (std::vector<int>{4, 0, 7}));
  EXPECT_EQ(mirrored.Arrows[0].Dx, -1);
  EXPECT_EQ(mirrored.Arrows[0].X, 4);
  EXPECT_EQ(mirrored.Arrows[0].Dy, 0);
  EXPECT_EQ(mirrored.Arrows[0].Y, 1);
  EXPECT_EQ(mirrored.Arrows[0].BendCount, 2);
  EXPECT_EQ(mirrored.Arrows[0].fixedColor, 3);
  EXPECT_EQ(level.Arrows[0].Indices, (std::vector<int>{0, 4, 7}));  // the argument is left alone
}

TEST_F(LevelDataParserTest, MirroringTwiceRestoresEveryValue) {
  LevelData level;
  level.XSize = 4;
  level.YSize = 3;
  // Four columns have no middle one, so every cell moves: 9, 10, 6, 2 become 10, 9, 5, 1 before
  // the second flip brings them back.
  level.Arrows.push_back({-1, 0, 1, 2, {9, 10, 6, 2}, 1, 0});
  level.Arrows.push_back({0, -1, 3, 0, {3, 7, 11}, 0, -1});
  level.Arrows.push_back({0, 1, 0, 0, {}, 0, 5});  // a piece without cells stays without
  EXPECT_EQ(LevelDataParser::FlipHorizontally(LevelDataParser::FlipHorizontally(level)), level);
  LevelData empty;
  empty.XSize = 3;
  EXPECT_EQ(LevelDataParser::FlipHorizontally(empty), empty);
}

TEST_F(LevelDataParserTest, ConvertsBetweenIndexesAndCells) {
  EXPECT_EQ(LevelDataParser::IndexToPosition(7, 5), (Cell{2, 1}));
  EXPECT_EQ(LevelDataParser::IndexToPosition(4, 5), (Cell{4, 0}));
  EXPECT_EQ(LevelDataParser::PositionToIndex(2, 1, 5), 7);
}

TEST_F(LevelDataParserTest, StatisticsOfALevelWithoutPiecesAreZero) {
  LevelData level;
  level.XSize = 6;
  level.YSize = 6;
  // Without pieces there is nothing to divide by and no shortest piece, so the averages and the
  // minimum need a defined 0. GridSize comes from the board alone.
  const LevelStats stats = LevelDataParser::CalculateLevelStats(&level);
  EXPECT_EQ(stats.MaxArrowLength, 0);
  EXPECT_EQ(stats.MinArrowLength, 0);
  EXPECT_EQ(stats.AverageBends, 0);
  EXPECT_EQ(stats.AverageLength, 0);
  EXPECT_EQ(stats.GridSize, 36);
  EXPECT_EQ(LevelDataParser::CalculateLevelStats(nullptr), LevelStats{});
}

TEST_F(LevelDataParserTest, StatisticsAddUpThePieces) {
  LevelData level;
  level.XSize = 10;
  level.YSize = 10;
  level.Arrows.push_back({0, 1, 0, 1, {10, 0}, 0, -1});
  // The cells are (3, 0), (2, 0), (1, 0), (1, 1): two steps left, then one up, so one bend. The
  // score below uses this total of 1, not the average of 0.5.
  level.Arrows.push_back({1, 0, 3, 0, {3, 2, 1, 11}, 1, -1});
  const LevelStats stats = LevelDataParser::CalculateLevelStats(&level);
  EXPECT_EQ(stats.TotalArrows, 2);
  EXPECT_EQ(stats.TotalBends, 1);
  EXPECT_EQ(stats.TotalCells, 6);
  EXPECT_EQ(stats.MaxArrowLength, 4);
  EXPECT_EQ(stats.MinArrowLength, 2);
  EXPECT_FLOAT_EQ(stats.AverageBends, 0.5f);
  EXPECT_FLOAT_EQ(stats.AverageLength, 3.0f);
  // 100 / 100 * 0.1 + 3 * 0.2 + 1 * 0.4 + 2 * 0.3 = 1.7
  EXPECT_FLOAT_EQ(stats.Difficulty, 1.7f);
}

TEST_F(LevelDataParserTest, DifficultyScoreRoundsTiesToEven) {
  // 30 / 100 * 0.1 + 1.6 * 0.2 + 0 + 5 * 0.3 is 1.85 exactly in single precision: it rounds to 1.8, not 1.9.
  LevelData level;
  level.XSize = 5;
  level.YSize = 6;
  // The pieces stay without cells. The bend total 0 and the average length 1.6 are passed in, so
  // the level supplies only its board size and its number of pieces.
  level.Arrows.resize(5);
  EXPECT_FLOAT_EQ(LevelDataParser::CalculateDifficulty(level, 0, 1.6f), 1.8f);
}

TEST_F(LevelDataParserTest, DifficultyByAreaPassesAnEqualCutoff) {
  const std::vector<int> cutoffs{40, 80, 120};
  struct Case {
    int width, height;
    LevelDifficulty expected;
  };
  // The result moves up one step for each cutoff the area reaches: 36 reaches none, 8 * 5 = 40
  // equals the first and counts, 100 reaches two and 400 all three.
  const Case cases[] = {{6, 6, LevelDifficulty::Normal},
                        {8, 5, LevelDifficulty::Hard},
                        {10, 10, LevelDifficulty::SuperHard},
                        {20, 20, LevelDifficulty::Nightmare}};
  for (const Case& c : cases) {
    LevelData level;
    level.XSize = c.width;
    level.YSize = c.height;
    EXPECT_EQ(level.CalculateDifficulty(cutoffs), c.expected) << c.width << "x" << c.height;
  }
  LevelData huge;  // the area is taken in 64 bits
  // In 32 bits the area would wrap to 1410065408, which is below the cutoff, and the answer would
  // be Normal instead of Hard.
  huge.XSize = 100000;
  huge.YSize = 100000;
  EXPECT_EQ(huge.Area(), 10000000000LL);
  EXPECT_EQ(huge.CalculateDifficulty({2000000000}), LevelDifficulty::Hard);
}

TEST_F(LevelDataParserTest, DirectionLabels) {
  EXPECT_EQ(LevelDataParser::GetDirectionText(0, -1), "Lên ↑");
  EXPECT_EQ(LevelDataParser::GetDirectionText(0, 1), "Xuống ↓");
  EXPECT_EQ(LevelDataParser::GetDirectionText(-1, 0), "Trái ←");
  EXPECT_EQ(LevelDataParser::GetDirectionText(1, 0), "Phải →");
  EXPECT_EQ(LevelDataParser::GetDirectionText(1, 1), "(1, 1)");
}

}  // namespace
}  // namespace TolpaArrow
