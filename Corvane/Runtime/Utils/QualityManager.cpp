// QualityManager: start-up, the device rules, the applies by index and by name, the frame-rate check and
// the player's choice.
#include "Corvane/Runtime/Utils/QualityManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/QualitySettings.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Format.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"

namespace Corvane::Runtime::Utils {
namespace {

using Engine::QualitySettings;
using Platform::Format;

// Picks a quality level at start-up and lowers it when the frame rate stays low. Awake applies a
// saved player choice if it can; otherwise Android and iOS devices are rated by their hardware,
// and other platforms get fallbackQualityName. Names are resolved in SetQualityLevelByName, which
// hands the index to ApplyQualityLevelByIndex for the bounds check and the engine call. Update
// works only after setup and while _isManualSettingActive is false; SetUserQualityLevel sets that
// flag and ResetToAutomaticQuality clears it.
Engine::Ref<QualityManager>& InstanceSlot() {
  static Engine::Ref<QualityManager> instance;
  static Platform::StaticStateRegistration reset("Corvane.QualityManager", [] { InstanceSlot().Reset(); });
  return instance;
}

// Works byte by byte. The unsigned char parameter matters, because std::tolower is undefined for
// the negative values a plain char can hold in non-ASCII text.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Comparing the sizes first spares the two lower-case copies when they differ.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return a.size() == b.size() && Lower(a) == Lower(b); }

std::string TierName(PerformanceTier tier) { return Platform::Reflection::EnumText(tier); }

int LevelCount() { return static_cast<int>(QualitySettings::Levels().size()); }

// An index out of range gives the empty text.
std::string LevelName(int index) {
  if (index < 0 || index >= LevelCount()) return {};
  return QualitySettings::Levels()[static_cast<std::size_t>(index)].name;
}

}  // namespace

// Null until Awake has filled the slot and again after a reset; nothing is created here.
QualityManager* QualityManager::Instance() { return InstanceSlot().Get(); }

// Looks for each keyword as a substring, ignoring case, from the high list down to the low one,
// and the first hit decides. If high holds "gpu 7" and low holds "gpu", the name "GPU 750" gives
// High although both match. An empty keyword is found in every non-empty name, so one in the high
// list would rate them all High.
PerformanceTier QualityManager::MatchTier(const std::string& name, const std::vector<std::string>& high,
                                          const std::vector<std::string>& medium, const std::vector<std::string>& low) {
  if (name.empty()) return PerformanceTier::Unknown;
  const std::string text = Lower(name);
  const std::pair<const std::vector<std::string>*, PerformanceTier> lists[] = {
      {&high, PerformanceTier::High}, {&medium, PerformanceTier::Medium}, {&low, PerformanceTier::Low}};
  for (const auto& [keywords, tier] : lists) {
    for (const std::string& keyword : *keywords) {
      if (text.find(Lower(keyword)) != std::string::npos) return tier;
    }
  }
  return PerformanceTier::Unknown;
}

// Rates the device with the same keyword lists as the start-up rules, but from names alone: memory
// and core count play no part, and an unmatched name is not logged.
PerformanceTier QualityManager::DeviceTier() const {
  const Platform::DeviceInfo& device = Platform::Device::Info();
  switch (RuleFor(device.platform)) {
    case Rule::Android:
      return MatchTier(device.graphicsDeviceName.empty() ? "Unknown GPU" : device.graphicsDeviceName,
                       androidHighGpuKeywords, androidMediumGpuKeywords, androidLowGpuKeywords);
    case Rule::Ios:
      return MatchTier(device.graphicsDeviceName.empty() ? device.deviceModel : device.graphicsDeviceName,
                       iosHighTierKeywords, iosMediumTierKeywords, iosLowTierKeywords);
    case Rule::Fallback:
      break;
  }
  return PerformanceTier::Unknown;
}

// The comparison is exact and case-sensitive; any other text, an empty one included, gives
// Fallback.
QualityManager::Rule QualityManager::RuleFor(const std::string& platform) {
  if (platform == "Android") return Rule::Android;
  if (platform == "Ios") return Rule::Ios;
  return Rule::Fallback;
}

// Info and Warn stay silent unless enableDebugLogging is set, whereas Fail logs regardless.
void QualityManager::Info(const std::string& message) const {
  if (enableDebugLogging) Engine::Debug::Log(LOG_PREFIX + message, this);
}
void QualityManager::Warn(const std::string& message) const {
  if (enableDebugLogging) Engine::Debug::LogWarning(LOG_PREFIX + message, this);
}
void QualityManager::Fail(const std::string& message) const { Engine::Debug::LogError(LOG_PREFIX + message, this); }

// ---- Start-up -----------------------------------------------------------------------------------------

void QualityManager::Awake() {
  try {
    InstanceSlot() = Engine::Ref<QualityManager>(this);
    Engine::SceneManager::DontDestroyOnLoad(GetNode());
    // Done ahead of the early returns below, so the lowest index is also known when a player with
    // a saved choice later goes back to automatic mode.
    CacheLowestQualityIndex();

    // The automatic value is also the default, so a missing key and a stored automatic value take
    // the same path.
    const int stored = Platform::Prefs::Store().GetInt(USER_QUALITY_PREF_KEY, AUTOMATIC_QUALITY_INDEX);
    if (stored != AUTOMATIC_QUALITY_INDEX) {
      _isManualSettingActive = true;
      Info(Format("Manual user quality preference found (Index: {0}). Applying saved setting.", stored));
      if (ApplyQualityLevelByIndex(stored, "User Preference Startup")) {
        _initialSetupComplete = true;
        LogSystemInfo("User Preference Startup");
        // The component stays enabled here. Update returns early while the manual flag is set and
        // can take up its check after a reset to automatic.
        return;
      }
      Warn(Format("Failed to apply saved quality index {0}. Quality levels might have changed. Resetting to automatic "
                  "detection.",
                  stored));
      // Passing false skips detection, because the code below goes on to run it.
      ClearUserPreference(false);
    }

    _isManualSettingActive = false;
    Info("No valid manual user quality preference found. Using automatic detection.");
    const std::string platform = Platform::Device::Info().platform;
    if (RuleFor(platform) == Rule::Fallback) {
      Info(Format("Not an Android or iOS device ({0}). Applying fallback quality '{1}'.", platform, fallbackQualityName));
      const std::string reason = "Fallback (" + platform + ")";
      SetQualityLevelByName(fallbackQualityName, reason, false);
      _initialSetupComplete = true;
      SetEnabled(false);  // nothing runs per frame here, for good
      LogSystemInfo(reason);
      return;
    }
    RunDeviceRule();
    _timeSinceStartup = 0;
    // An exception earlier in Awake leaves this false, and Update then does nothing.
    _initialSetupComplete = true;
    _timeSinceLastDowngrade = fpsCheckCooldown;  // only the initial delay holds back the first check
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// Finds the floor for runtime downgrades. With lowQualityName at index 1, the frame-rate check
// steps down to 1 and stops, even though index 0 exists.
void QualityManager::CacheLowestQualityIndex() {
  _lowestQualityIndex = FindQualityLevelIndexByName(lowQualityName);
  if (_lowestQualityIndex >= 0) {
    Info(Format("Cached lowest quality level index: {0} ('{1}')", _lowestQualityIndex, LevelName(_lowestQualityIndex)));
  } else if (LevelCount() > 0) {
    _lowestQualityIndex = 0;
    Warn("Low quality name '" + lowQualityName + "' not found in Quality Settings. Assuming index 0 ('" + LevelName(0) +
         "') is the absolute lowest setting for runtime downgrades.");
  } else {
    Fail("Low quality name '" + lowQualityName +
         "' not found AND no Quality Levels defined in Project Settings! Runtime FPS downgrade check disabled.");
    // The lowest index is still -1 here; with the flag off, Update returns before
    // TryDowngradeQuality could compare against it.
    enableRuntimeFpsCheck = false;
  }
}

// Gives false with nothing applied when the platform has no rule of its own. ClearUserPreference
// uses that result to apply the fallback level, while Awake has dealt with such platforms before
// it calls this.
bool QualityManager::RunDeviceRule() {
  const Platform::DeviceInfo& device = Platform::Device::Info();
  const Rule rule = RuleFor(device.platform);
  if (rule == Rule::Fallback) return false;
  const std::string level = rule == Rule::Android
                                ? DetermineAndroidQuality(device.systemMemoryMb, device.processorCount,
                                                          device.graphicsDeviceName)
                                : DetermineIosQuality(device.systemMemoryMb, device.graphicsDeviceName, device.deviceModel);
  // The word Startup in the reason is what lets LogSystemInfo print the device details after a
  // change of level.
  SetQualityLevelByName(level, device.platform + " Startup Detection", false);
  return true;
}

// ---- Device rules -------------------------------------------------------------------------------------

std::string QualityManager::SettingEnding(const std::string& level) const {
  // The names are compared exactly and in this order, so if low and medium share a name the log
  // says LOW. Any name that is neither is reported as HIGH.
  if (level == lowQualityName) return ". Setting LOW.";
  if (level == mediumQualityName) return ". Setting MEDIUM.";
  return ". Setting HIGH.";
}

PerformanceTier QualityManager::AndroidGpuTier(const std::string& gpuName) const {
  const PerformanceTier tier = MatchTier(gpuName, androidHighGpuKeywords, androidMediumGpuKeywords, androidLowGpuKeywords);
  if (tier == PerformanceTier::Unknown && !gpuName.empty()) Info("Android GPU Tier unknown: '" + gpuName + "'");
  return tier;
}

// Returns a level name for the caller to resolve. A rated GPU meets the low-memory test first and
// then the rules of its tier; an unrated one is judged by memory and cores alone. If the low and
// medium memory thresholds were 3000 and 4000, a Medium GPU with 3500 MB would pass the first
// test, miss the second and get the low level.
std::string QualityManager::DetermineAndroidQuality(int ramMb, int cores, const std::string& gpuName) const {
  // The placeholder is matched like a real name, so a keyword contained in "unknown gpu" would
  // rate it.
  const std::string gpu = gpuName.empty() ? "Unknown GPU" : gpuName;
  const PerformanceTier tier = AndroidGpuTier(gpu);
  const std::string tierName = TierName(tier);
  Info("--- Android Hardware (Startup Analysis) ---");
  Info(Format("RAM: {0}MB, CPU: {1}, GPU: {2}, Tier: {3}", ramMb, cores, gpu, tierName));
  Info("-----------------------------------------");

  std::string prefix = "Startup (Android): ";
  std::string reason;
  std::string level;
  // Sets level and reason together, so the log line below describes the branch that was taken.
  const auto decide = [&](const std::string& name, std::string why) {
    level = name;
    reason = std::move(why);
  };
  // The limit is inclusive: memory equal to the threshold counts as low. An unknown tier skips
  // this test and reaches the last branch, which has memory limits of its own.
  if (tier != PerformanceTier::Unknown && ramMb <= androidLowRamThresholdMB) {
    decide(lowQualityName, Format("Low RAM ({0}MB)", ramMb));
  } else if (tier == PerformanceTier::Low) {
    // The three branches all give the low level and differ only in the logged reason.
    if (cores <= androidLowCpuCoreThreshold) {
      decide(lowQualityName, Format("Low Tier GPU ({0}) AND Low Core ({1})", tierName, cores));
    } else if (ramMb < androidMediumRamThresholdMB) {
      decide(lowQualityName, Format("Low Tier GPU ({0}) AND Mid/Low RAM ({1}MB)", tierName, ramMb));
    } else {
      decide(lowQualityName, Format("Low Tier GPU ({0}) fallback case", tierName));
    }
  } else if (tier == PerformanceTier::Medium) {
    if (ramMb >= androidMediumRamThresholdMB) {
      decide(mediumQualityName, Format("Medium Tier GPU ({0}) and adequate RAM", tierName));
    } else {
      decide(lowQualityName, Format("Medium Tier GPU ({0}) but lower RAM", tierName));
    }
  } else if (tier == PerformanceTier::High) {
    // The high level needs memory at or above its threshold and more cores than the core
    // threshold. With that threshold at 6, a device with 6 cores gets medium and one with 7 can
    // get high.
    if (ramMb < androidHighRamThresholdMB || cores <= androidHighCpuCoreThreshold) {
      decide(mediumQualityName, Format("High Tier GPU ({0}) but RAM/CPU below High thresholds", tierName));
    } else {
      decide(highQualityName, Format("High Tier GPU ({0}) AND High RAM/CPU", tierName));
    }
  } else {
    Info("Startup (Android): GPU Tier Unknown. Enhanced Fallback check...");
    prefix = "Startup (Android Fallback): ";
    // Both figures have to clear a limit, so the weaker one decides. With core thresholds of 4 and
    // 6 and ample memory, 8 cores give high, 6 give medium and 4 give low.
    if (ramMb >= androidHighRamThresholdMB && cores > androidHighCpuCoreThreshold) {
      decide(highQualityName, Format("Unknown GPU, High RAM ({0}MB) & CPU ({1})", ramMb, cores));
    } else if (ramMb >= androidMediumRamThresholdMB && cores > androidLowCpuCoreThreshold) {
      decide(mediumQualityName, Format("Unknown GPU, Medium RAM ({0}MB) & CPU ({1})", ramMb, cores));
    } else {
      decide(lowQualityName, Format("Unknown GPU, Low RAM ({0}MB) or CPU ({1})", ramMb, cores));
    }
  }
  Info(prefix + reason + SettingEnding(level));
  return level;
}

PerformanceTier QualityManager::IosTier(const std::string& gpuName, const std::string& model) const {
  if (gpuName.empty() && model.empty()) return PerformanceTier::Unknown;
  // The model is used only when the GPU name is empty; a GPU name that matches no keyword is not
  // tried again with the model.
  const std::string& text = gpuName.empty() ? model : gpuName;
  const PerformanceTier tier = MatchTier(text, iosHighTierKeywords, iosMediumTierKeywords, iosLowTierKeywords);
  if (tier == PerformanceTier::Unknown) Info("iOS Perf Tier unknown: '" + text + "'");
  return tier;
}

// A known tier maps straight to a level name, whatever the memory. Memory decides only for an
// unknown tier, and the core count is not part of this rule.
std::string QualityManager::DetermineIosQuality(int ramMb, const std::string& gpuName, const std::string& model) const {
  const PerformanceTier tier = IosTier(gpuName, model);
  const std::string gpu = gpuName.empty() ? "Unknown GPU" : gpuName;
  const std::string shownModel = model.empty() ? "Unknown Model" : model;
  const std::string tierName = TierName(tier);
  Info("--- iOS Hardware (Startup Analysis) ---");
  Info(Format("Model: {0}, RAM: {1}MB, GPU: {2}, Tier: {3}", shownModel, ramMb, gpu, tierName));
  Info("-------------------------------------");

  std::string prefix = "Startup (iOS): ";
  std::string reason;
  std::string level;
  switch (tier) {
    case PerformanceTier::High:
      level = highQualityName;
      reason = Format("High Tier detected ({0})", tierName);
      break;
    case PerformanceTier::Medium:
      level = mediumQualityName;
      reason = Format("Medium Tier detected ({0})", tierName);
      break;
    case PerformanceTier::Low:
      level = lowQualityName;
      reason = Format("Low Tier detected ({0})", tierName);
      break;
    case PerformanceTier::Unknown:
      Info("Startup (iOS): Tier Unknown. Fallback check...");
      prefix = "Startup (iOS Fallback): ";
      // Tested from the top with inclusive limits: if the thresholds were 6000 and 3000, a device
      // with 4000 MB would get medium and one with exactly 6000 MB high.
      if (ramMb >= iosHighRamThresholdMB) {
        level = highQualityName;
        reason = Format("Unknown Tier, High RAM ({0}MB)", ramMb);
      } else if (ramMb >= iosMediumRamThresholdMB) {
        level = mediumQualityName;
        reason = Format("Unknown Tier, Medium RAM ({0}MB)", ramMb);
      } else {
        level = lowQualityName;
        reason = Format("Unknown Tier, Low RAM ({0}MB)", ramMb);
      }
      break;
  }
  Info(prefix + reason + SettingEnding(level));
  return level;
}

// ---- Applying levels ----------------------------------------------------------------------------------

int QualityManager::FindQualityLevelIndexByName(const std::string& name) const {
  // Refused first, so a name left empty in the settings cannot match a level that has no name.
  if (name.empty()) return -1;
  const auto& levels = QualitySettings::Levels();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // If two levels share a name apart from case, the lower index wins.
    if (EqualsIgnoreCase(levels[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// Gives false for an index outside the list and true otherwise, also when that level was already
// set. SetUserQualityLevel depends on this: choosing the current level still counts as a choice
// and is saved. With no levels at all, every index is refused.
bool QualityManager::ApplyQualityLevelByIndex(int index, const std::string& reason) {
  const int count = LevelCount();
  if (index < 0 || index >= count) {
    Warn(Format("Attempted to apply invalid quality index: {0} (Reason: {1}). Quality levels might be missing or index "
                "is out of bounds [0..{2}].",
                index, reason, count - 1));
    return false;
  }
  const int old = QualitySettings::GetQualityLevel();
  if (old == index) {
    Info(Format("Quality Manager ({0}): Quality already set to '{1}' ({2}). No change needed.", reason, LevelName(index),
                index));
    return true;
  }
  QualitySettings::SetQualityLevel(index, true);
  const std::string oldName = old >= 0 && old < count ? LevelName(old) : "Invalid";
  Info(Format("Quality Manager ({0}): Set quality from '{1}' ({2}) to '{3}' ({4}).", reason, oldName, old,
              LevelName(index), index));
  LogSystemInfo(reason);
  return true;
}

// Resolves the name and applies the level, falling back to mediumQualityName, then lowQualityName,
// then index 0, so an unknown name still leads to a level as long as one exists.
// TryDowngradeQuality asks for the cooldown with resetCooldownTimer; start-up and reset set the
// timers themselves where they need them.
void QualityManager::SetQualityLevelByName(const std::string& targetQualityName, const std::string& reason,
                                           bool resetCooldownTimer) {
  int index = FindQualityLevelIndexByName(targetQualityName);
  if (index < 0) {
    Warn("Target quality name '" + targetQualityName + "' (Reason: " + reason +
         ") not found in Project Settings. Attempting fallbacks...");
    for (const std::string* fallback : {&mediumQualityName, &lowQualityName}) {
      // Say the target is "Ultra", the project has "Low" and "High", and the settings name
      // "Medium" and "Low": the first pass warns, and the second finds "Low" and ends the loop.
      index = FindQualityLevelIndexByName(*fallback);
      if (index >= 0) {
        Info(Format("Applying fallback quality: '{0}' ({1})", *fallback, index));
        break;
      }
      Warn("Fallback quality name '" + *fallback + "' not found.");
    }
    if (index < 0) {
      if (LevelCount() == 0) {
        Fail("No Quality Levels defined in Project Settings! Cannot set any quality level.");
        return;
      }
      index = 0;
      Warn("Defaulting to absolute lowest Quality Level 0 ('" + LevelName(0) + "').");
    }
  }
  if (!ApplyQualityLevelByIndex(index, reason) || !resetCooldownTimer) return;
  // The engine is asked again, so the cooldown starts only if the requested level is really the
  // current one.
  const int current = QualitySettings::GetQualityLevel();
  if (current == index) {
    _timeBelowFpsThreshold = 0;
    // Zero makes Update wait the full fpsCheckCooldown before the next check. Awake and
    // ClearUserPreference store fpsCheckCooldown here instead, which means no such wait.
    _timeSinceLastDowngrade = 0;
    Info(Format("Runtime FPS Check: Cooldown period started ({0}s).", fpsCheckCooldown));
  } else {
    Warn(Format("Cooldown reset requested, but current quality index ({0}) does not match target ({1}) after setting "
                "quality.",
                current, index));
  }
}

// ---- The frame-rate check -----------------------------------------------------------------------------

void QualityManager::Update() {
  try {
    // Returning here also holds the timers below, so frames in manual mode count towards neither
    // delay.
    if (!_initialSetupComplete || _isManualSettingActive || !enableRuntimeFpsCheck) return;
    // Reached when a saved choice made Awake return before it disabled the component on such a
    // platform, and the player later went back to automatic.
    if (RuleFor(Platform::Device::Info().platform) == Rule::Fallback) {
      SetEnabled(false);
      return;
    }
    // Real time: the check means the frames the player sees, whatever the game's time scale.
    const float dt = Engine::Time::UnscaledDeltaTime();
    _timeSinceLastDowngrade += dt;
    _timeSinceStartup += dt;
    // A zero dt would divide by zero below. Each of these cases leaves _timeBelowFpsThreshold as
    // it was.
    if (_timeSinceStartup < initialDelayBeforeFpsCheck || _timeSinceLastDowngrade < fpsCheckCooldown || dt == 0) return;
    // With fpsThreshold 30 and fpsCheckDuration 5, frames of 0.04 seconds (25 FPS) lead to a
    // downgrade after about 125 in a row. One frame of 0.03 seconds, about 33 FPS, starts the
    // count again.
    if (1.0f / dt < fpsThreshold) {
      _timeBelowFpsThreshold += dt;
    } else {
      _timeBelowFpsThreshold = 0;  // the low rate must last without a break
    }
    if (_timeBelowFpsThreshold >= fpsCheckDuration) {
      Info(Format("Automatic Mode: FPS consistently below {0} FPS for {1:F1}s. Attempting quality downgrade.",
                  fpsThreshold, _timeBelowFpsThreshold));
      TryDowngradeQuality();
      // Cleared here as well, because an attempt that ends without a change does not pass through
      // the cooldown reset.
      _timeBelowFpsThreshold = 0;
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

// Goes down one level per call. From level 3 with the lowest index at 1, the first call sets 2,
// and a later one, after the cooldown and another slow stretch, sets 1; from then on the first
// test ends the call.
void QualityManager::TryDowngradeQuality() {
  const int current = QualitySettings::GetQualityLevel();
  const int count = LevelCount();
  if (current <= _lowestQualityIndex) {
    // The cooldown stays as it is, so this repeats after every further stretch of low frame rate.
    const std::string name = current >= 0 && current < count ? LevelName(current) : "Unknown/Invalid";
    Info(Format("Runtime FPS Check: Already at or below lowest configured quality level ('{0}', index {1}, min_idx "
                "{2}). Cannot downgrade further.",
                name, current, _lowestQualityIndex));
    return;
  }
  const int next = current - 1;
  // This can fail when the engine reports an index past the list: with 3 levels and a current
  // index of 4, next is 3 and nothing is applied.
  if (next >= 0 && next < count) {
    Info(Format("Runtime FPS Check: Attempting downgrade from '{0}' ({1}) to '{2}' ({3}).", LevelName(current), current,
                LevelName(next), next));
    // Passing true starts the cooldown, so the new level runs for a while before the frame rate is
    // judged again.
    SetQualityLevelByName(LevelName(next), "Runtime FPS Drop", true);
  } else {
    Warn(Format("Runtime FPS Check: Calculated new quality index ({0}) is invalid or QualitySettings names unavailable. "
                "Current index: {1}. Aborting downgrade.",
                next, current));
  }
}

// ---- The player's choice ------------------------------------------------------------------------------

void QualityManager::SetUserQualityLevel(int qualityIndex) {
  Info(Format("User requested manual quality setting change to index: {0}", qualityIndex));
  // Applied before anything is stored, so a refused index leaves the saved choice, the manual flag
  // and the current level as they were.
  if (!ApplyQualityLevelByIndex(qualityIndex, "User Manual Setting")) {
    Warn(Format("Failed to apply user-selected quality index {0}. It might be out of bounds for the defined quality "
                "levels. Setting was not changed or saved.",
                qualityIndex));
    return;
  }
  _isManualSettingActive = true;
  auto& store = Platform::Prefs::Store();
  store.SetInt(USER_QUALITY_PREF_KEY, qualityIndex);
  store.Save();
  Info(Format("User quality preference saved (Index: {0}). Automatic adjustments disabled.", qualityIndex));
}

void QualityManager::ResetToAutomaticQuality() {
  Info("User requested reset to automatic quality settings.");
  ClearUserPreference(true);
}

// Deletes the stored choice and returns to automatic mode. ResetToAutomaticQuality passes true to
// have detection and fresh timers at once; Awake passes false and does both itself afterwards.
void QualityManager::ClearUserPreference(bool runDetection) {
  auto& store = Platform::Prefs::Store();
  store.DeleteKey(USER_QUALITY_PREF_KEY);
  store.Save();
  _isManualSettingActive = false;
  Info("User quality preference cleared. Automatic quality detection reactivated.");
  if (!runDetection) return;
  Info("Running automatic quality detection immediately after reset...");
  // False means the platform has no device rule, and the level named for other platforms is
  // applied instead.
  if (!RunDeviceRule()) {
    SetQualityLevelByName(fallbackQualityName, "Fallback Reset (" + Platform::Device::Info().platform + ")", false);
  }
  // The start-up delay counts again from the reset, while the cooldown is treated as already over,
  // as in Awake.
  _timeSinceStartup = 0;
  _timeSinceLastDowngrade = fpsCheckCooldown;
}

// Prints the device details only when the reason contains one of four words, matched with case, so
// the wording of the reasons passed in this code has an effect. "Android Startup Detection"
// qualifies; "User Manual Setting" and "Runtime FPS Drop" do not.
void QualityManager::LogSystemInfo(const std::string& reason) const {
  // Info would drop the lines anyway; leaving here saves the formatting and the device query.
  if (!enableDebugLogging) return;
  const bool qualifies = reason.find("Startup") != std::string::npos || reason.find("Preference") != std::string::npos ||
                         reason.find("Fallback") != std::string::npos || reason.find("Reset") != std::string::npos;
  if (!qualifies) return;
  const Platform::DeviceInfo& device = Platform::Device::Info();
  Info("--- System Info ---");
  Info(Format("Platform: {0}", device.platform));
  Info("Device Model: " + device.deviceModel);
  Info("Device Name: " + device.deviceName);
  Info("Operating System: " + device.operatingSystem);
  Info(Format("Processor: {0} ({1} cores) @ {2} MHz (Freq often 0 on mobile)", device.processorType,
              device.processorCount, device.processorFrequencyMhz));
  Info(Format("System Memory (RAM): {0} MB", device.systemMemoryMb));
  Info("GPU: " + device.graphicsDeviceName + " (Vendor: " + device.graphicsDeviceVendor +
       ", Ver: " + device.graphicsDeviceVersion + ")");
  Info(Format("Graphics Memory (VRAM): {0} MB (Often unreliable/shared on mobile, may report 0)", device.graphicsMemoryMb));
  Info(Format("Graphics Shader Level: {0}", device.graphicsShaderLevel));
  Info(Format("Graphics Multi-Threaded: {0}", device.graphicsMultiThreaded));
  Info(Format("Supports Instancing: {0}", device.supportsInstancing));
  Info(Format("Supports Compute Shaders: {0}", device.supportsComputeShaders));
  Info("--- End System Info ---");
}

}  // namespace Corvane::Runtime::Utils
