// Loading and saving the data containers through the preference store.
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"

#include <map>
#include <optional>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Reflection/EnumNames.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Time/WallClock.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/GameServer.h"
#include "TolpaArrow/Runtime/CoreSystem/NotImplementedException.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"

namespace TolpaArrow {
namespace {

using Platform::Format;

std::map<std::string, DataManager::ContainerFinder, std::less<>>& ContainerAssets() {
  static std::map<std::string, DataManager::ContainerFinder, std::less<>> assets;
  static Platform::StaticStateRegistration reset("TolpaArrow.DataManager.ContainerAssets",
                                                 [] { ContainerAssets().clear(); });
  return assets;
}

[[noreturn]] void Unsupported(SaveType type) {
  throw NotImplementedException(
      Format("The save type {0} is not implemented", Platform::Reflection::EnumText(type)));
}

// A stored record whose outer text read: its time stamp and one text per container.
struct StoredRecord {
  Platform::WallTime stamp;
  std::vector<std::string> texts;
};

std::optional<StoredRecord> ReadRecord(std::string_view text, std::size_t containerCount, std::string* error) {
  auto data = SaveData::FromText(text, error);
  if (!data) return std::nullopt;
  if (data->serializableObjectDatas.size() < containerCount) {
    *error = Format("it holds {0} container texts for {1} containers", data->serializableObjectDatas.size(),
                    containerCount);
    return std::nullopt;
  }
  return StoredRecord{*data->TimeStamp(), std::move(data->serializableObjectDatas)};
}

// Reads each container's text, straight or through its document, the fields that read; each one that does not
// keeps its reset value and is added to `problems`. When a text is not a JSON object nothing counts: the
// containers read before it are reset, and `error` says which.
bool ReadContainers(const std::vector<DataContainer*>& containers, const StoredRecord& record,
                    std::vector<std::string>& problems, std::string* error) {
  for (std::size_t i = 0; i < containers.size(); ++i) {
    DataContainer& container = *containers[i];
    const std::string& text = record.texts[i];
    Platform::Json::ReadReport report;
    report.lenient = true;
    if (!container.ReadSavedText(text, SaveData::LIMITS, report)) {
      report.problems.clear();
      std::string problem;
      const auto json = Platform::Json::Parse(text, &problem, SaveData::LIMITS);
      if (!json || !json->is_object()) {
        *error = Format("container text {0} is not a JSON object{1}", i, problem.empty() ? "" : " (" + problem + ")");
        for (std::size_t j = 0; j < i; ++j) containers[j]->ResetDefault();
        problems.clear();
        return false;
      }
      container.ReadSaved(*json, report);
    }
    for (const auto& problem : report.problems) problems.push_back(container.Name() + ": " + problem);
  }
  return true;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) joined += (joined.empty() ? "" : "; ") + part;
  return joined;
}

}  // namespace

void DataManager::RegisterContainerAsset(std::string assetName, ContainerFinder find) {
  ContainerAssets()[std::move(assetName)] = std::move(find);
}

bool DataManager::ResolveContainers(std::vector<DataContainer*>& containers) const {
  containers.clear();
  for (const auto& name : dataContainers) {
    const auto found = ContainerAssets().find(name);
    if (found == ContainerAssets().end()) {
      Platform::Log::Error(Format("DataManager: no data container asset is named \"{0}\"; nothing is loaded or saved", name));
      return false;
    }
    containers.push_back(&found->second());
  }
  return true;
}

void DataManager::Load() {
  std::vector<DataContainer*> containers;
  if (!ResolveContainers(containers)) return;
  for (DataContainer* container : containers) container->ResetDefault();
  if (saveType != SaveType::PlayerPref && saveType != SaveType::Cloud) Unsupported(saveType);
  LoadLocal(containers);
  if (saveType == SaveType::PlayerPref) {
    _cloudLoaded = true;  // a cloud profile can no longer replace the local data
  } else {
    FetchCloudProfile();
  }
}

void DataManager::LoadLocal(const std::vector<DataContainer*>& containers) {
  if (!_loaded) _isNewSession = true;
  std::optional<Platform::WallTime> stamp;
  std::string unreadable;  // why the stored record did not read whole
  std::vector<std::string> problems;
  std::string copied;      // the stored text, when it is to be kept aside
  // Read where the store holds it: a large record is neither copied nor kept as a document.
  Platform::Prefs::Store().ReadString(playerPrefKey, [&](std::string_view text) {
    if (text.empty()) return;
    auto record = ReadRecord(text, containers.size(), &unreadable);
    if (record && ReadContainers(containers, *record, problems, &unreadable)) stamp = record->stamp;
    if (!stamp || !problems.empty()) copied.assign(text);
  });
  // A record that did not read whole is copied aside before this run may save over it; without the copy
  // this run saves nothing, so the only text of the player's progress stays where it is.
  bool savingSafe = true;
  if (!copied.empty() && !stamp) {
    const auto copy = KeepAside(copied);
    savingSafe = copy.landed;
    Platform::Log::Error(copy.landed ? Format("The saved data under \"{0}\" cannot be read ({1}); kept a copy under "
                                              "\"{2}\" and starting afresh",
                                              playerPrefKey, unreadable, copy.key)
                                     : Format("The saved data under \"{0}\" cannot be read ({1}) and could not be "
                                              "copied to \"{2}\"; starting afresh without saving in this run",
                                              playerPrefKey, unreadable, copy.key));
  }
  if (stamp) {
    const Platform::WallTime now = Platform::WallClock::Now();
    _offlineTimeSpan = Elapsed(*stamp, now);
    if (_isNewSession) _isFirstSessionInDay = IsLaterLocalDay(now, *stamp);
    for (DataContainer* container : containers) container->OnDataLoaded();
    if (!problems.empty()) {
      const auto copy = KeepAside(copied);
      savingSafe = copy.landed;
      Platform::Log::Error(copy.landed ? Format("The saved data under \"{0}\" has fields that cannot be read ({1}); "
                                                "kept a copy under \"{2}\", and those fields keep their default values",
                                                playerPrefKey, Joined(problems), copy.key)
                                       : Format("The saved data under \"{0}\" has fields that cannot be read ({1}) and "
                                                "could not be copied to \"{2}\"; those fields keep their default "
                                                "values and nothing is saved in this run",
                                                playerPrefKey, Joined(problems), copy.key));
    }
  } else {
    for (DataContainer* container : containers) {
      _isFirstSessionInDay = true;
      _isNewSession = true;
      container->OnDataLoaded();
    }
  }
  if (savingSafe) _loaded = true;
}

DataManager::KeptCopy DataManager::KeepAside(const std::string& text) const {
  auto& store = Platform::Prefs::Store();
  const std::string base = playerPrefKey + ".corrupt." + Platform::FormatUtcCompact(Platform::WallClock::Now());
  KeptCopy copy{base, false};
  for (int counter = 2; store.HasKey(copy.key); ++counter) copy.key = base + "-" + std::to_string(counter);
  store.SetString(copy.key, text);
  // A store that refused the write (a full disk) reads as before; one that fell back to memory would
  // lose the copy with the run.
  copy.landed = store.IsPersistent() && store.GetString(copy.key) == text;
  return copy;
}

void DataManager::Save() {
  if (!_loaded || Global::IsSavingBypassed()) return;
  Engine::Debug::Log("DataManager.Save() called");
  std::vector<DataContainer*> containers;
  if (!ResolveContainers(containers)) return;
  SaveData data;
  data.saveTimeStamp = Platform::FormatLocalIso8601(Platform::WallClock::Now());
  for (const DataContainer* container : containers) data.serializableObjectDatas.push_back(container->ToSavedText());
  const std::string text = data.ToText();
  switch (saveType) {
    case SaveType::PlayerPref: Platform::Prefs::Store().SetString(playerPrefKey, text); break;
    case SaveType::Cloud:
      Platform::Prefs::Store().SetString(playerPrefKey, text);
      PushCloudProfile();
      break;
    default: Unsupported(saveType);
  }
}

void DataManager::Init() {
  _loaded = false;
  _cloudLoaded = false;
}

void DataManager::Delete() {
  if (saveType != SaveType::PlayerPref) Unsupported(saveType);
  Platform::Prefs::Store().DeleteKey(playerPrefKey);
}

void DataManager::FetchCloudProfile() {
  GameServer* profile = GameServer::Instance();
  if (!profile) {
    Platform::Log::Error("DataManager: cloud save mode without a cloud profile component; the cloud profile is not fetched");
    return;
  }
  profile->FetchUserProfile([] { DataManager::Instance().SetCloudLoaded(true); });
}

void DataManager::PushCloudProfile() {
  GameServer* profile = GameServer::Instance();
  if (!profile) {
    Platform::Log::Error("DataManager: cloud save mode without a cloud profile component; the cloud profile is not pushed");
    return;
  }
  // Until the choice between the local data and the cloud profile is made, the local record may be a
  // fresh installation's empty one: it must never go over the player's cloud progress.
  if (!_cloudLoaded) {
    Engine::Debug::Log("DataManager: the cloud profile is not pushed before the cloud choice is settled");
    return;
  }
  profile->PushUserProfile();
}

}  // namespace TolpaArrow
