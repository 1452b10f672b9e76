// QualityManager: picks the engine's graphics quality level when the game starts (from the device's
// memory, processor count and graphics processor on Android and iOS, a fixed fallback elsewhere) and steps
// it down one level at a time while the frame rate stays low. A level the player chose is stored in the
// preferences and wins over every automatic choice; the frame-rate check is then off.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/Reflection/TypeName.h"

namespace Corvane::Runtime::Utils {

enum class PerformanceTier { Unknown = 0, Low = 1, Medium = 2, High = 3 };

class QualityManager : public Engine::Component {
 public:
  static constexpr const char* USER_QUALITY_PREF_KEY = "UserQualityLevelIndex";
  static constexpr int AUTOMATIC_QUALITY_INDEX = -1;
  static constexpr const char* LOG_PREFIX = "[QualityManager] ";

  // The manager created last; null when none lives.
  static QualityManager* Instance();

  std::string lowQualityName = "Low";
  std::string mediumQualityName = "Medium";
  std::string highQualityName = "High";
  std::string ultraQualityName = "Ultra";  // no rule chooses it

  int androidLowRamThresholdMB = 2048;
  int androidMediumRamThresholdMB = 4096;
  int androidHighRamThresholdMB = 6144;
  int androidLowCpuCoreThreshold = 4;
  int androidHighCpuCoreThreshold = 6;
  // Matched as lower-case substrings, high list first; so "adreno 735" is rated High through "adreno 7".
  std::vector<std::string> androidHighGpuKeywords = {
      "adreno 750", "adreno 7",      "immortalis-g720", "immortalis-g715", "mali-g710",          "mali-g78",
      "xclipse 940", "xclipse 9",    "snapdragon 8 elite", "immortalis-g9", "adreno 660",      "adreno 650",
      "adreno 8",   "adreno 9",      "immortalis-g10",  "immortalis-g11",  "mali-g8",          "mali-g9",
      "xclipse 10", "xclipse 11",    "xclipse 3",       "xclipse 4"};
  std::vector<std::string> androidMediumGpuKeywords = {"adreno 735", "adreno 64", "adreno 630", "adreno 620",
                                                       "adreno 619", "adreno 618", "mali-g77",  "mali-g76",
                                                       "mali-g68",   "mali-g57"};
  std::vector<std::string> androidLowGpuKeywords = {"adreno 61", "adreno 5", "adreno 4", "adreno 3",
                                                    "mali-g52",  "mali-g51", "mali-t",   "mali-4",
                                                    "powervr",   "power vr", "pvr"};

  int iosLowRamThresholdMB = 2048;  // read by no rule
  int iosMediumRamThresholdMB = 3072;
  int iosHighRamThresholdMB = 4096;
  std::vector<std::string> iosHighTierKeywords = {"a18", "a17", "a16", "a15", "m4",  "m3",  "m2",
                                                  "m1",  "a19", "a20", "a21", "m5", "m6", "m7"};
  std::vector<std::string> iosMediumTierKeywords = {"a14", "a13", "a12"};
  std::vector<std::string> iosLowTierKeywords = {"a11", "a10", "a9", "a8"};

  bool enableRuntimeFpsCheck = true;
  float fpsThreshold = 50;               // frames per second
  float fpsCheckDuration = 10;           // seconds below the threshold before a downgrade
  float fpsCheckCooldown = 30;           // seconds after a downgrade before the next check
  float initialDelayBeforeFpsCheck = 15;  // seconds after start-up before checking
  bool enableDebugLogging = true;        // ordinary and warning lines only while on; errors always
  std::string fallbackQualityName = "High";  // platforms other than Android and iOS

  // The player's choice: applied, stored and in force from now on (automatic adjustments stop).
  void SetUserQualityLevel(int qualityIndex);
  // Forgets the player's choice and runs the automatic detection at once.
  void ResetToAutomaticQuality();
  // The first engine level of that name, ignoring case; -1 for an empty name or none.
  int FindQualityLevelIndexByName(const std::string& name) const;
  bool ApplyQualityLevelByIndex(int index, const std::string& reason);
  // Falls back to the Medium name, the Low name, then level 0 when the name is missing.
  void SetQualityLevelByName(const std::string& targetQualityName, const std::string& reason, bool resetCooldownTimer);
  void TryDowngradeQuality();

  // The tier of the first keyword list (high, medium, low) holding a keyword that the lower-cased name
  // contains; Unknown for an empty name or none. Nothing is logged.
  static PerformanceTier MatchTier(const std::string& name, const std::vector<std::string>& high,
                                   const std::vector<std::string>& medium, const std::vector<std::string>& low);
  // The tier the running device's rule sees, without logging (Unknown off Android and iOS).
  PerformanceTier DeviceTier() const;

  // The device rules: the tier of a graphics processor (or chip) name, and the level name for a device.
  PerformanceTier AndroidGpuTier(const std::string& gpuName) const;
  std::string DetermineAndroidQuality(int ramMb, int cores, const std::string& gpuName) const;
  PerformanceTier IosTier(const std::string& gpuName, const std::string& model) const;
  std::string DetermineIosQuality(int ramMb, const std::string& gpuName, const std::string& model) const;

  // The frame-rate check's state, for the developer overlay and tests.
  float TimeBelowFpsThreshold() const { return _timeBelowFpsThreshold; }
  float TimeSinceLastDowngrade() const { return _timeSinceLastDowngrade; }
  float TimeSinceStartup() const { return _timeSinceStartup; }
  bool InitialSetupComplete() const { return _initialSetupComplete; }
  int LowestQualityIndex() const { return _lowestQualityIndex; }
  bool IsManualSettingActive() const { return _isManualSettingActive; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  enum class Rule { Android, Ios, Fallback };
  static Rule RuleFor(const std::string& platform);
  void CacheLowestQualityIndex();
  // The device rule of the platform applied as at start-up; false on other platforms.
  bool RunDeviceRule();
  void ClearUserPreference(bool runDetection);
  // The end of a rule's decision line for the level it chose.
  std::string SettingEnding(const std::string& level) const;
  void LogSystemInfo(const std::string& reason) const;
  void Info(const std::string& message) const;
  void Warn(const std::string& message) const;
  void Fail(const std::string& message) const;

  float _timeBelowFpsThreshold = 0;
  float _timeSinceLastDowngrade = 0;
  float _timeSinceStartup = 0;
  bool _initialSetupComplete = false;
  int _lowestQualityIndex = -1;
  bool _isManualSettingActive = false;
};

}  // namespace Corvane::Runtime::Utils

TOLPA_ENUM_NAMES(Corvane::Runtime::Utils::PerformanceTier, {Corvane::Runtime::Utils::PerformanceTier::Unknown, "Unknown"},
                 {Corvane::Runtime::Utils::PerformanceTier::Low, "Low"},
                 {Corvane::Runtime::Utils::PerformanceTier::Medium, "Medium"},
                 {Corvane::Runtime::Utils::PerformanceTier::High, "High"});
TOLPA_TYPE_NAME(Corvane::Runtime::Utils::QualityManager, "Corvane.Runtime.Utils", "QualityManager");
