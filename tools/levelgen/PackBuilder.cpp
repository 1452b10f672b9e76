// The pack's buckets, sizes and piece rules, the level checks, and the Database asset with its
// distributed list computed by the database's own Populate.
#include "PackBuilder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "OnboardingLevels.h"
#include "Platform/Format.h"
#include "ShapePictures.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace LevelGen {
namespace {

using TolpaArrow::LevelDifficulty;

// Regular levels made for each bucket. Their seeds lie 1000 apart, so 40 levels reach at most
// 39039 above the bucket's seed and stay below the shaped levels, which start at 90000.
constexpr int REGULAR_PER_BUCKET = 40;
// Seeds tried for one level before MakeLevel settles for the best so far. It must stay at or below
// 1000, the distance between the seeds of neighbouring levels, or two levels could try the same
// seed.
constexpr int SEED_TRIES = 40;
// Board areas: below 64 Normal, below 110 Hard, below 160 SuperHard, from 160 Nightmare.
const std::vector<int> BUCKET_CUTOFFS{64, 110, 160};

struct Size {
  int width, height;
};

// The recipe for one bucket. BuildPack and WriteGeneratorSettings pick a size by the level's index
// modulo the list's length, so neither size list may be empty. The width times height of each size
// must fit the bucket's range in BUCKET_CUTOFFS; nothing checks this when the pack is built.
struct BucketPlan {
  LevelDifficulty difficulty;
  std::string stem;
  std::vector<Size> sizes;        // portrait boards inside the bucket's area range
  std::vector<Size> shapedSizes;
  TolpaArrow::ArrowConfig arrows;
  int minRounds;                  // the fewest passes a level of the bucket may take
  // Base of the bucket's seed range. The plans lie 100000 apart, which leaves room for ten shaped
  // levels from 90000 on before the next bucket's range begins.
  std::uint64_t seed;
};

// The low roll doubles as the discard length, and one weight serves both turns, so no plan prefers
// left or right.
TolpaArrow::ArrowConfig Arrows(int low, int high, int straight, int turn) {
  TolpaArrow::ArrowConfig config;
  config.LengthLowRoll = low;
  config.LengthHighRoll = high;
  config.DiscardLength = low;
  config.StraightWeight = straight;
  config.LeftTurnWeight = turn;
  config.RightTurnWeight = turn;
  // Shorter pieces are the common case; the long ones stay special.
  config.LengthDistribution = TolpaArrow::LengthCurve{{{0.0f, 0.0f}, {0.6f, 0.4f}, {1.0f, 1.0f}}};
  return config;
}

// Runs from the easiest bucket to the hardest, and BuildPack appends levels and buckets in this
// order. The largest boards stay just under the cutoffs: 7x9 is 63 cells, 9x12 is 108 and 11x14 is
// 154.
std::vector<BucketPlan> Plans() {
  return {
      {LevelDifficulty::Normal, "normal", {{5, 7}, {6, 7}, {6, 8}, {7, 8}, {6, 9}, {7, 9}}, {{7, 8}, {7, 9}},
       Arrows(2, 6, 4, 2), 3, 100000},
      {LevelDifficulty::Hard, "hard", {{7, 10}, {8, 9}, {8, 10}, {8, 11}, {9, 11}, {9, 12}}, {{8, 10}, {9, 11}},
       Arrows(3, 8, 3, 2), 5, 200000},
      {LevelDifficulty::SuperHard, "superhard", {{9, 13}, {10, 12}, {10, 13}, {10, 14}, {11, 13}, {11, 14}},
       {{10, 12}, {11, 14}}, Arrows(3, 10, 3, 3), 7, 300000},
      {LevelDifficulty::Nightmare, "nightmare", {{11, 15}, {12, 14}, {12, 15}, {12, 16}}, {{12, 14}, {12, 16}},
       Arrows(4, 12, 2, 3), 9, 400000},
  };
}

// What MakeLevel hands back. An empty `named.name` means that no level was found; the callers test
// for it before they write anything.
struct Made {
  NamedLevel named;
  int rounds = 0;
  double fill = 0;
};

// The first seed whose level fills the board well and takes enough passes; else the most passes seen.
Made MakeLevel(const std::string& name, Size size, const std::vector<bool>& mask, const BucketPlan& plan, std::uint64_t seed) {
  Made best;
  for (int attempt = 0; attempt < SEED_TRIES; ++attempt) {
    TolpaArrow::GeneratorRequest request;
    request.width = size.width;
    request.height = size.height;
    request.mask = mask;
    request.arrows = plan.arrows;
    request.seed = seed + static_cast<std::uint64_t>(attempt);
    TolpaArrow::LevelData level = TolpaArrow::LevelGenerator::Generate(request);
    const auto result = TolpaArrow::BoardSolver::Solve(level);
    // A board the solver cannot clear is never kept, whatever its fill.
    if (!result.cleared) continue;
    int cells = 0;
    // Counted here because `level` is moved into `best` further down.
    for (const auto& arrow : level.Arrows) cells += static_cast<int>(arrow.Indices.size());
    // An empty mask stands for the whole board. With a mask only its true cells count, so a shaped
    // level is measured against its shape: 51 covered cells out of 56 give a fill of 0.91. The
    // lower limit of 1 in the next line avoids a division by zero for a mask that selects nothing.
    const int usable = mask.empty() ? size.width * size.height : static_cast<int>(std::count(mask.begin(), mask.end(), true));
    const double fill = static_cast<double>(cells) / std::max(1, usable);
    // The empty name lets the first cleared level in, even with few passes. After that only more
    // passes replace it, so a tie keeps the earlier seed.
    const bool better = best.named.name.empty() || result.rounds > best.rounds;
    if (better) best = {{name, std::move(level)}, result.rounds, fill};
    if (fill >= 0.9 && result.rounds >= plan.minRounds) break;
  }
  return best;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps "\n" as it is on every platform, so the same pack gives the same bytes. The
  // folder must exist already, as opening the file does not create it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// Writes the level and reads it back: it must parse to the same record, validate cleanly and clear.
bool WriteLevel(const std::filesystem::path& folder, const NamedLevel& named) {
  // The checks use the text that will be stored, and the file is written only after they all pass,
  // so a rejected level leaves no file behind.
  const std::string text = TolpaArrow::LevelDataParser::SerializeLevelToJson(&named.level);
  const auto back = TolpaArrow::LevelDataParser::ParseLevelFromJson(text);
  if (!back || !(*back == named.level)) {
    std::fprintf(stderr, "%s does not read back as written\n", named.name.c_str());
    return false;
  }
  // Warnings count as failures here, not only errors.
  const auto check = TolpaArrow::LevelDataParser::Validate(*back);
  if (!check.IsLevel() || !check.warnings.empty()) {
    std::fprintf(stderr, "%s is not a clean level\n", named.name.c_str());
    return false;
  }
  // The mirrored board is solved as well, so a level passes only if both forms can be cleared.
  if (!TolpaArrow::BoardSolver::Solve(*back).cleared ||
      !TolpaArrow::BoardSolver::Solve(TolpaArrow::LevelDataParser::FlipHorizontally(*back)).cleared) {
    std::fprintf(stderr, "%s cannot be cleared\n", named.name.c_str());
    return false;
  }
  if (!WriteText(folder / (named.name + ".json"), text)) {
    std::fprintf(stderr, "%s could not be written\n", named.name.c_str());
    return false;
  }
  return true;
}

TolpaArrow::DifficultyConfig Presentation() {
  TolpaArrow::DifficultyConfig config;
  config.ConfigItems = {
      {LevelDifficulty::Normal, "difficulty_normal", "#7BC86C", "home_normal", "Normal"},
      {LevelDifficulty::Hard, "difficulty_hard", "#F5A623", "home_hard", "Hard"},
      {LevelDifficulty::SuperHard, "difficulty_superhard", "#E8505B", "home_superhard", "Super Hard"},
      {LevelDifficulty::Nightmare, "difficulty_nightmare", "#8E44AD", "home_nightmare", "Nightmare"},
  };
  return config;
}

// Ten steps, none with a Min harder than its Max. Nightmare appears only as a Max, in the sixth
// and tenth steps, so it never stands in for another difficulty.
std::vector<TolpaArrow::DifficultyRange> Pattern() {
  using D = LevelDifficulty;
  // {Min, Max}: Max is played while it lasts, Min stands in after.
  return {{D::Normal, D::Normal}, {D::Normal, D::Hard},     {D::Normal, D::Normal},   {D::Hard, D::SuperHard},
          {D::Normal, D::Hard},   {D::Hard, D::Nightmare},  {D::Normal, D::Normal},   {D::Hard, D::SuperHard},
          {D::Normal, D::Hard},   {D::SuperHard, D::Nightmare}};
}

// Written for cairo to fill whole pixels: one rectangle per run of white pixels, picture row 0 at the bottom.
std::string ShapeSvg(const TolpaArrow::ShapePicture& picture) {
  std::string svg = Platform::Format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
      "shape-rendering=\"crispEdges\">\n"
      "  <!-- Made by tools/levelgen: white pixels are inside the shape. -->\n"
      "  <rect width=\"{0}\" height=\"{1}\" fill=\"#000000\"/>\n",
      picture.width, picture.height);
  // The inner loop has no step of its own: a dark pixel moves `x` on by one, a white run moves it
  // to the run's end. White pixels 3 to 6 give end = 7 and one rectangle at x = 3 of width 4. SVG
  // counts rows from the top, so in a picture 16 high row 0 is drawn at y = 15.
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width;) {
      if (picture.At(x, y)[0] <= 0.5f) {
        ++x;
        continue;
      }
      int end = x;
      while (end < picture.width && picture.At(end, y)[0] > 0.5f) ++end;
      svg += Platform::Format("  <rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"1\" fill=\"#FFFFFF\"/>\n", x,
                              picture.height - 1 - y, end - x);
      x = end;
    }
  }
  return svg + "</svg>\n";
}

}  // namespace

// Makes its own folders, so it also works without BuildPack before it. It generates no levels; it
// describes the shaped ones from the same plans and pictures.
bool WriteGeneratorSettings(const std::filesystem::path& repository) {
  const auto folder = repository / "assets" / "shapes";
  const auto settings = repository / "assets" / "settings";
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(settings);
  const auto shapes = ShapePictures();
  for (const NamedShape& shape : shapes) {
    if (!WriteText(folder / (shape.name + ".svg"), ShapeSvg(shape.picture))) {
      std::fprintf(stderr, "shapes/%s.svg could not be written\n", shape.name.c_str());
      return false;
    }
  }
  TolpaArrow::LevelGenConfig generator;
  for (const BucketPlan& plan : Plans()) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      // Must stay the same choice as in BuildPack's shaped loop, as must the "_s01" numbering in
      // the notes below; otherwise the settings describe boards that differ from those in the
      // pack.
      const Size size = plan.shapedSizes[i % plan.shapedSizes.size()];
      TolpaArrow::LevelConfig config;
      config.BoardSize = {size.width, size.height};
      config.ShapeTexture = shapes[i].picture;
      config.ShapeTexture->name = shapes[i].name;
      // A copy, because each configuration gets its own note while the plan's rules serve every
      // shape.
      TolpaArrow::ArrowConfig arrows = plan.arrows;
      arrows.Notes = Platform::Format("{0}_s{1:D2}: the {2} bucket's pieces", plan.stem, i + 1, ToText(plan.difficulty));
      config.ArrowConfigs.push_back(std::move(arrows));
      generator.LevelConfigs.push_back(std::move(config));
    }
  }
  Platform::Json::Value asset = Platform::Json::Value::object();
  asset["_about"] = "Made by tools/levelgen (docs/levels.md): the shaped levels of the pack, one configuration each.";
  const auto fields = Platform::Json::ToValue(generator, Platform::Json::Flavour::FieldBased);
  // The fields go to the top level of the asset, beside the note, rather than under a key of their
  // own.
  for (const auto& [key, value] : fields.items()) asset[key] = value;
  if (!WriteText(settings / "LevelGenConfig.json", Platform::Json::Dump(asset, 2) + "\n")) {
    std::fprintf(stderr, "LevelGenConfig.json could not be written\n");
    return false;
  }
  std::printf("Generator settings: %zu shape pictures, %zu level configurations\n", shapes.size(),
              generator.LevelConfigs.size());
  return true;
}

bool BuildPack(const std::filesystem::path& repository) {
  const auto levels = repository / "assets" / "levels";
  const auto settings = repository / "assets" / "settings";
  std::filesystem::create_directories(levels);
  std::filesystem::create_directories(settings);
  // Old level files go first, so a level that was renamed or dropped does not linger. Only .json
  // files directly in this folder are removed. If a later step fails, the folder holds just the
  // levels written up to then.
  for (const auto& entry : std::filesystem::directory_iterator(levels)) {
    if (entry.path().extension() == ".json") std::filesystem::remove(entry.path());
  }

  TolpaArrow::Database database;
  database.levelProgressionConfig.emplace();
  // Refers into the database, so everything added through it is there when Populate runs and when
  // the asset is written.
  auto& config = *database.levelProgressionConfig;

  for (const NamedLevel& named : OnboardingLevels()) {
    if (!WriteLevel(levels, named)) return false;
    config.OnboardingLevels.emplace_back(named.name);
  }
  // Levels 7 and 10 of the onboarding announce a harder level; the rest shows no mark.
  config.OnboardingDifficulties = {{7, LevelDifficulty::Hard}, {10, LevelDifficulty::Hard}};

  const auto shapes = ShapePictures();
  for (const BucketPlan& plan : Plans()) {
    TolpaArrow::LevelBucket bucket;
    bucket.Difficulty = plan.difficulty;
    const std::size_t at = static_cast<std::size_t>(plan.difficulty);
    // The difficulty's number picks the cutoffs, so the enumerators must count up from 0 in the
    // order of BUCKET_CUTOFFS. Value 0 gives 0 to 63 cells, value 1 gives 64 to 109, and the value
    // past the last cutoff gives 160 to 65536.
    bucket.MinCellCount = at == 0 ? 0.0f : static_cast<float>(BUCKET_CUTOFFS[at - 1]);
    bucket.MaxCellCount = at < BUCKET_CUTOFFS.size() ? static_cast<float>(BUCKET_CUTOFFS[at] - 1) : 256.0f * 256.0f;
    double rounds = 0, fill = 0;
    for (int i = 0; i < REGULAR_PER_BUCKET; ++i) {
      // The sizes take turns: with six sizes the seventh level starts over, so "normal_07" is 5x7
      // again, with seeds from 106000 to 106039.
      const Size size = plan.sizes[static_cast<std::size_t>(i) % plan.sizes.size()];
      const auto name = Platform::Format("{0}_{1:D2}__{2}x{3}___r", plan.stem, i + 1, size.width, size.height);
      Made made = MakeLevel(name, size, {}, plan, plan.seed + static_cast<std::uint64_t>(i) * 1000);
      if (made.named.name.empty() || !WriteLevel(levels, made.named)) return false;
      rounds += made.rounds;
      fill += made.fill;
      bucket.Levels.emplace_back(made.named.name);
    }
    // One level per picture in every bucket. The names go both into the bucket and into the list
    // of all shaped levels.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const Size size = plan.shapedSizes[i % plan.shapedSizes.size()];
      TolpaArrow::LevelConfig shape;
      shape.BoardSize = {size.width, size.height};
      shape.ShapeTexture = shapes[i].picture;
      const auto name = Platform::Format("{0}_s{1:D2}__{2}x{3}___{4}", plan.stem, i + 1, size.width, size.height, shapes[i].name);
      Made made = MakeLevel(name, size, shape.GetLevelMask(), plan, plan.seed + 90000 + i * 1000);
      if (made.named.name.empty() || !WriteLevel(levels, made.named)) return false;
      bucket.ShapedLevels.emplace_back(made.named.name);
      config.ShapedLevels.emplace_back(made.named.name);
    }
    // The averages cover the regular levels only.
    std::printf("%-10s %d regular levels: %.1f passes and %.0f%% of cells filled on average; %zu shaped levels\n",
                ToText(plan.difficulty).c_str(), REGULAR_PER_BUCKET, rounds / REGULAR_PER_BUCKET,
                100.0 * fill / REGULAR_PER_BUCKET, bucket.ShapedLevels.size());
    // The full list takes regular levels before shaped ones, bucket by bucket. Both loops must
    // come before the move below, which empties `bucket`.
    for (const auto& file : bucket.Levels) config.Levels.push_back(file);
    for (const auto& file : bucket.ShapedLevels) config.Levels.push_back(file);
    config.LevelBuckets.push_back(std::move(bucket));
  }
  config.ShapedLevelFrequency = 6;
  config.DifficultyPattern = Pattern();
  config.BucketCutoffs = BUCKET_CUTOFFS;
  database.difficultyConfig = Presentation();
  database.colorMaterials = {"#E8505B", "#F5A623", "#F8E71C", "#7ED321", "#4A90E2", "#FFFFFF", "#9013FE", "#50E3C2"};
  // Takes no arguments and works from the database itself, so it comes after the buckets, pattern
  // and cutoffs are filled in. An empty result stops the build before Database.json is replaced.
  database.PopulateDifficultyDistributedLevels();
  if (database.difficultyDistributedLevels.empty()) {
    std::fprintf(stderr, "the distributed list came out empty\n");
    return false;
  }

  Platform::Json::Value asset = Platform::Json::Value::object();
  asset["_about"] = "Made by tools/levelgen (docs/levels.md): change the generator and run it again rather than editing this file.";
  const auto fields = Platform::Json::ToValue(database, Platform::Json::Flavour::FieldBased);
  for (const auto& [key, value] : fields.items()) asset[key] = value;
  if (!WriteText(settings / "Database.json", Platform::Json::Dump(asset, 2) + "\n")) {
    std::fprintf(stderr, "Database.json could not be written\n");
    return false;
  }
  std::printf("Database: %zu onboarding levels, %zu levels in the distributed list\n", config.OnboardingLevels.size(),
              database.difficultyDistributedLevels.size());
  // Runs last, so a failure here returns false although the levels and Database.json are already
  // written.
  return WriteGeneratorSettings(repository);
}

}  // namespace LevelGen
