// Level look-up by index, difficulty of a level file, the shown-difficulty rule, and the authoring
// computation of the difficulty-distributed list.
#include "TolpaArrow/Runtime/CoreSystem/Database.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "Engine/Render/Material.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/DefaultLevelSwitches.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyDistribution.h"
#include "TolpaArrow/Runtime/CoreSystem/LevelDataJson.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {

using Platform::Format;
using Platform::Log;

namespace {

// A whole 32-bit integer with optional surrounding blanks and sign, as the size in a name is written.
std::optional<int> ParseInt32(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // from_chars accepts a minus sign but no plus, so one leading plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text: "12a" stops early and is refused, and a number outside
  // the int range comes back as an error code.
  if (code != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Width and height written between the first "__" and the next "___" as <width>x<height>.
std::optional<std::pair<int, int>> BoardSizeFromName(const std::string& name) {
  // In "A__20x30___B" open is 1 and close is 8, so the five characters from position 3, "20x30",
  // are taken. The search for the closing mark starts after the opening one so that the two cannot
  // overlap.
  const auto open = name.find("__");
  if (open == std::string::npos) return std::nullopt;
  const auto close = name.find("___", open + 2);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view between = std::string_view(name).substr(open + 2, close - open - 2);
  const auto cross = between.find('x');
  // Exactly one 'x' is allowed; "5x6x7" is refused rather than read as 5 by 6.
  if (cross == std::string_view::npos || between.find('x', cross + 1) != std::string_view::npos) return std::nullopt;
  const auto width = ParseInt32(between.substr(0, cross));
  const auto height = ParseInt32(between.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return std::make_pair(*width, *height);
}

// Walks the map in its own order, so a file listed under several difficulties gets the first one
// met. Only one of the two lists of each bucket is searched, chosen by `shaped`.
std::optional<LevelDifficulty> FirstBucketHolding(const LevelFile* levelFile, const BucketMap& buckets, bool shaped) {
  if (!levelFile || !levelFile->IsPresent()) return std::nullopt;
  for (const auto& [difficulty, bucket] : buckets) {
    if (!bucket) continue;
    const auto& list = shaped ? bucket->ShapedLevels : bucket->Levels;
    if (std::find(list.begin(), list.end(), *levelFile) != list.end()) return difficulty;
  }
  return std::nullopt;
}

}  // namespace

// Falls back to a function-local static when no switches are set, so the returned reference never
// points to a temporary.
const ILevelSwitches& Database::LevelSwitches() const {
  static const DefaultLevelSwitches defaults;
  return _switches ? *_switches : defaults;
}

std::shared_ptr<Engine::Material> Database::ColorMaterial(int index) const {
  if (index < 0 || index >= ColorMaterialCount()) return nullptr;
  // The cache is filled for all colours at the first valid request and rebuilt only when its
  // length differs from that of colorMaterials.
  if (_colorMaterialCache.size() != colorMaterials.size()) {
    _colorMaterialCache.clear();
    for (std::size_t i = 0; i < colorMaterials.size(); ++i) {
      auto material = std::make_shared<Engine::Material>(Format("Piece Color {0}", i), TolpaBodyShader::Get());
      const auto color = Theme::ParseHex(colorMaterials[i]);
      // A bad colour still gets a material, which keeps cache positions equal to colorMaterials
      // positions.
      if (!color) Log::Error(Format("colorMaterials[{0}] \"{1}\" is not a #RRGGBB colour; white is used", i, colorMaterials[i]));
      material->SetColor(color ? Engine::Color::FromVec4(color->ToVec4()) : Engine::Color::White());
      _colorMaterialCache.push_back(std::move(material));
    }
  }
  return _colorMaterialCache[static_cast<std::size_t>(index)];
}

// Without a progression config there are no onboarding levels, so GetLevel starts the distributed
// list at index 0 and does not touch the missing config.
int Database::OnboardingCount() const {
  return levelProgressionConfig ? static_cast<int>(levelProgressionConfig->OnboardingLevels.size()) : 0;
}

// Tries three sources in order: overrides when a switch allows them, the onboarding list, then the
// distributed list, which repeats without end. A source that owns the index but has no file there
// ends the search with nothing; later sources are not asked.
std::optional<LevelFile> Database::GetLevel(int levelFileIndex) const {
  if (levelFileIndex < 0) {
    Log::Error(Format("GetLevel: the level index {0} is negative; there is no level before the first", levelFileIndex));
    return std::nullopt;
  }
  const ILevelSwitches& switches = LevelSwitches();
  if (switches.UseLevelOverrides() || switches.HandcraftedLevelActive() == 1) {
    for (const auto& entry : levelFileOverrides) {
      if (entry.overrideIndex != levelFileIndex) continue;
      if (!entry.levelFile.IsPresent()) return std::nullopt;
      return entry.levelFile;
    }
  }
  const int onboarding = OnboardingCount();
  if (levelFileIndex < onboarding) {
    const LevelFile& file = levelProgressionConfig->OnboardingLevels[levelFileIndex];
    if (!file.IsPresent()) return std::nullopt;
    return file;
  }
  // The emptiness test also guards the modulo below against a zero divisor.
  if (!difficultyDistributedLevels.empty()) {
    // With 10 onboarding levels and 50 distributed ones, index 65 gives 55 % 50, position 5. The
    // difference cannot be negative because smaller indexes returned above.
    const auto position = static_cast<std::size_t>(levelFileIndex - onboarding) % difficultyDistributedLevels.size();
    const LevelFile& file = difficultyDistributedLevels[position];
    if (!file.IsPresent()) return std::nullopt;
    return file;
  }
  Log::Error(
      "difficultyDistributedLevels is null or empty! Please populate it first using PopulateDifficultyDistributedLevels().");
  return std::nullopt;
}

// Bucket membership decides first, and only a file in no bucket is judged by board area. The size
// comes from the file name where possible, which spares reading the file, and otherwise from its
// JSON. Normal is the answer whenever neither way gives a result.
LevelDifficulty Database::GetDifficulty(const LevelFile* levelFile) const {
  if (!levelFile || !levelFile->IsPresent() || !levelProgressionConfig) return LevelDifficulty::Normal;
  const LevelProgressionConfig& config = *levelProgressionConfig;
  // Buckets are searched in config order, regular and shaped lists alike, so the first bucket
  // holding the file wins.
  for (const LevelBucket& bucket : config.LevelBuckets) {
    const auto holds = [&](const std::vector<LevelFile>& list) {
      return std::find(list.begin(), list.end(), *levelFile) != list.end();
    };
    if (holds(bucket.Levels) || holds(bucket.ShapedLevels)) return bucket.Difficulty;
  }
  // Without cutoffs an area cannot be ranked, so the size is not even looked for.
  if (config.BucketCutoffs.empty()) return LevelDifficulty::Normal;

  const std::string& name = levelFile->Name();
  // 64-bit sides keep the product from overflowing: 100000 by 100000 is 10000000000, beyond a
  // 32-bit int.
  std::int64_t width = 0, height = 0;
  if (const auto size = BoardSizeFromName(name)) {
    width = size->first;
    height = size->second;
  } else {
    Log::Warning("Failed to parse board size from filename " + name + ", attempting to parse JSON...");
    const auto text = levelFile->Text();
    LevelDataJson json;
    // Preset for the case where there is no text: the condition then stops before FromJson could
    // fill in an error.
    std::string error = "the level file could not be read";
    if (!text || !Platform::Json::FromJson(*text, json, Platform::Json::Flavour::FieldBased, &error)) {
      Log::Error("Failed to parse board size from both filename and JSON for " + name + ": " + error);
      return LevelDifficulty::Normal;
    }
    if (json.XSize < 1 || json.YSize < 1) {
      Log::Error("Failed to parse board size from JSON for " + name + ": Invalid XSize or YSize");
      return LevelDifficulty::Normal;
    }
    width = json.XSize;
    height = json.YSize;
  }
  return DifficultyForArea(width * height, config.BucketCutoffs);
}

LevelDifficulty Database::GetShownDifficulty(int levelIndex, const LevelFile* attemptFile,
                                             const LevelData* attemptRecord) const {
  // Past the onboarding range the attempt's own data comes first: its file, then its record.
  // GetLevel is asked only when neither is given, so the difficulty shown follows the level in
  // play even if the look-up would now give another.
  if (levelIndex > OnboardingCount()) {
    if (attemptFile && attemptFile->IsPresent()) return GetDifficulty(attemptFile);
    if (attemptRecord) {
      static const std::vector<int> none;
      return attemptRecord->CalculateDifficulty(levelProgressionConfig ? levelProgressionConfig->BucketCutoffs : none);
    }
    const auto file = GetLevel(levelIndex);
    // A level that is not found is passed on as null, which GetDifficulty answers with Normal.
    return GetDifficulty(file ? &*file : nullptr);
  }
  if (levelProgressionConfig) {
    for (const DifficultyPreset& preset : levelProgressionConfig->OnboardingDifficulties) {
      // Presets count levels from 1 and levelIndex from 0, so index 4 matches Level 5. Widening
      // before the addition keeps the largest int from overflowing.
      if (static_cast<std::int64_t>(preset.Level) == static_cast<std::int64_t>(levelIndex) + 1) return preset.Difficulty;
    }
  }
  return LevelDifficulty::Normal;
}

// Replaces an existing entry instead of appending a second one, because GetLevel stops at the
// first entry with a matching index and would never reach a later duplicate.
void Database::AddOverrideLevelFile(int overrideIndex, LevelFile levelFile) {
  for (auto& entry : levelFileOverrides) {
    if (entry.overrideIndex == overrideIndex) {
      entry.levelFile = std::move(levelFile);
      return;
    }
  }
  levelFileOverrides.push_back({overrideIndex, std::move(levelFile)});
}

std::optional<LevelDifficulty> Database::GetLevelDifficultyFromBucket(const LevelFile* levelFile, const BucketMap& buckets) {
  return FirstBucketHolding(levelFile, buckets, false);
}

std::optional<LevelDifficulty> Database::GetShapedLevelDifficultyFromBucket(const LevelFile* levelFile,
                                                                            const BucketMap& buckets) {
  return FirstBucketHolding(levelFile, buckets, true);
}

// Rebuilds the list by drawing picks until the distribution reports all buckets exhausted. The old
// list is cleared before the inputs are checked, so a refused run leaves it empty, and GetLevel
// then logs an error for indexes past onboarding that have no override.
void Database::PopulateDifficultyDistributedLevels() {
  constexpr long OUTER_LIMIT = 1000000;
  difficultyDistributedLevels.clear();
  if (!CheckAuthoringInputs()) return;
  const LevelProgressionConfig& config = *levelProgressionConfig;
  const BucketMap bucketMap = DifficultyDistribution::ComputationBuckets(config.LevelBuckets);
  if (bucketMap.empty()) {
    Log::Error("No valid buckets found!");
    return;
  }
  DifficultyDistribution distribution(bucketMap, config.DifficultyPattern, config.ShapedLevelFrequency);
  auto& list = difficultyDistributedLevels;
  while (!distribution.AllExhausted()) {
    // Bounds the loop in case the buckets never all become exhausted; the levels gathered so far
    // stay in the list.
    if (distribution.Position() >= OUTER_LIMIT) {
      Log::Error(Format("INFINITE LOOP DETECTED: Exceeded {0} iterations! Stopping to prevent crash.", OUTER_LIMIT));
      Log::Error(Format("Current state: regularLevelsAdded={0}, shapedLevelFrequency={1}, shapedLevelUsedThisPeriod={2}",
                        distribution.RegularLevelsAdded(), config.ShapedLevelFrequency,
                        distribution.ShapedLevelUsedThisPeriod()));
      Log::Error("Exhausted buckets: " + distribution.ExhaustedText());
      break;
    }
    // An empty pick ends the run early but keeps what was already added, and the summary below is
    // still logged.
    const auto pick = distribution.Next();
    if (!pick) break;  // the distribution logged why
    list.push_back(*pick->file);
  }
  Log::Info(Format("Populated difficultyDistributedLevels with {0} levels. All buckets exhausted at least once: {1}",
                   list.size(), distribution.ExhaustedText()));
}

// The null test must come first, since the later tests read through the config.
bool Database::CheckAuthoringInputs() const {
  if (!levelProgressionConfig) {
    Log::Error("LevelProgressionConfig is null!");
    return false;
  }
  if (levelProgressionConfig->DifficultyPattern.empty()) {
    Log::Error("DifficultyPattern is null or empty!");
    return false;
  }
  if (levelProgressionConfig->LevelBuckets.empty()) {
    Log::Error("LevelBuckets is null or empty!");
    return false;
  }
  return true;
}

// Reads into a fresh object and hands it over only on success, so a caller never gets a
// half-filled database; on failure the result is null.
std::unique_ptr<Database> Database::FromJson(std::string_view text, std::string* error) {
  auto database = std::make_unique<Database>();
  if (!Platform::Json::FromJson(text, *database, Platform::Json::Flavour::FieldBased, error)) return nullptr;
  return database;
}

}  // namespace TolpaArrow
