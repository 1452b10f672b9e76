// The save system: keeps the game's data containers as one record in the preference store (and, in cloud
// mode, as the player's cloud profile). A settings asset shared for the run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/ClockRules.h"
#include "TolpaArrow/Runtime/CoreSystem/DataContainer.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveType.h"

namespace TolpaArrow {

class DataManager : public Corvane::Runtime::Data::ScriptableSetting<DataManager> {
 public:
  // Answers the shared data asset of one container name.
  using ContainerFinder = std::function<DataContainer&()>;

  // Asset data.
  std::string playerPrefKey = "SaveData";
  SaveType saveType = SaveType::PlayerPref;
  // Names of the container assets, in the order of the record's texts.
  std::vector<std::string> dataContainers;

  // Resets every container, then reads the stored record into them and runs their loaded hooks. A record
  // that cannot be read is kept under "<key>.corrupt.<UTC stamp>" and the run goes on as a first start; a
  // record with fields that cannot be read is kept there too, and those fields keep their reset values.
  // When that copy cannot be kept, nothing is saved in this run. The file mode fails with
  // NotImplementedException (after the resets).
  void Load();
  // Writes the record; nothing (silently) before the first load. Durable when it returns: the store commits
  // every write. The cloud mode then pushes the cloud profile, once the cloud choice is settled. The file
  // mode fails with NotImplementedException.
  void Save();
  // Clears the loaded and cloud-settled flags.
  void Init();
  // Removes the record (preference mode; the other modes fail with NotImplementedException).
  void Delete();

  // Now minus the stored stamp at the last load that found a record; zero before.
  TimeSpan OfflineTimeSpan() const { return _offlineTimeSpan; }
  bool IsFirstSessionInDay() const { return _isFirstSessionInDay; }
  void SetFirstSessionInDay(bool value) { _isFirstSessionInDay = value; }
  // Set at the run's first load and never cleared during the run.
  bool IsNewSession() const { return _isNewSession; }
  void SetNewSession(bool value) { _isNewSession = value; }
  // Saving is allowed only once a load has completed.
  bool Loaded() const { return _loaded; }
  void SetLoaded(bool value) { _loaded = value; }
  // The choice between the local data and the cloud profile is settled.
  bool CloudLoaded() const { return _cloudLoaded; }
  void SetCloudLoaded(bool value) { _cloudLoaded = value; }

  // Makes a container asset nameable in dataContainers; the static-state reset forgets them all.
  static void RegisterContainerAsset(std::string assetName, ContainerFinder find);

 private:
  // The containers the asset names, in order; false (logged) when a name is unknown.
  bool ResolveContainers(std::vector<DataContainer*>& containers) const;
  void LoadLocal(const std::vector<DataContainer*>& containers);
  struct KeptCopy {
    std::string key;  // "<key>.corrupt.<UTC stamp>", with "-2", "-3"... when that is taken
    bool landed;      // the store holds the copy and keeps it beyond this run
  };
  // Copies a stored record that did not read whole to a key of its own that was free.
  KeptCopy KeepAside(const std::string& text) const;
  void FetchCloudProfile();
  void PushCloudProfile();

  TimeSpan _offlineTimeSpan{0};
  bool _isFirstSessionInDay = false;
  bool _isNewSession = false;
  bool _loaded = false;
  bool _cloudLoaded = false;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::DataManager, "TolpaArrow.Runtime.CoreSystem", "DataManager");

template <>
struct Platform::Json::Schema<TolpaArrow::DataManager> {
  using T = TolpaArrow::DataManager;
  static constexpr auto members = std::make_tuple(Field("playerPrefKey", &T::playerPrefKey),
                                                  Field("saveType", &T::saveType),
                                                  Field("dataContainers", &T::dataContainers));
};
