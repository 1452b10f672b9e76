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

// A stored record checked whole before any container is touched.
struct StoredRecord {
  Platform::WallTime stamp;
  std::vector<Platform::Json::Value> texts;  // one JSON object per container
};

std::optional<StoredRecord> ReadRecord(std::string_view text, std::size_t containerCount, std::string* error) {
  const auto data = SaveData::FromText(text, error);
  if (!data) return std::nullopt;
  if (data->serializableObjectDatas.size() < containerCount) {
    *error = Format("it holds {0} container texts for {1} containers", data->serializableObjectDatas.size(),
                    containerCount);
    return std::nullopt;
  }
  StoredRecord record{*data->TimeStamp(), {}};
  for (std::size_t i = 0; i < containerCount; ++i) {
    std::string problem;
    auto json = Platform::Json::Parse(data->serializableObjectDatas[i], &problem, SaveData::LIMITS);
    if (!json || !json->is_object()) {
      *error = Format("container text {0} is not a JSON object{1}", i, problem.empty() ? "" : " (" + problem + ")");
      return std::nullopt;
    }
    record.texts.push_back(std::move(*json));
  }
  return record;
}

// Reads the fields that read; each one that does not keeps its reset value and is added to `problems`.
void Overwrite(DataContainer& container, const Platform::Json::Value& json, std::vector<std::string>& problems) {
  Platform::Json::ReadReport report;
  report.lenient = true;
  container.ReadSaved(json, report);
  for (const auto& problem : report.problems) problems.push_back(container.Name() + ": " + problem);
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
  const std::string text = Platform::Prefs::Store().GetString(playerPrefKey);
  std::optional<StoredRecord> record;
  // A record that did not read whole is copied aside before this run may save over it; without the copy
  // this run saves nothing, so the only text of the player's progress stays where it is.
  bool savingSafe = true;
  if (!text.empty()) {
    std::string error;
    record = ReadRecord(text, containers.size(), &error);
    if (!record) {
      const auto copy = KeepAside(text);
      savingSafe = copy.landed;
      Platform::Log::Error(copy.landed ? Format("The saved data under \"{0}\" cannot be read ({1}); kept a copy under "
                                                "\"{2}\" and starting afresh",
                                                playerPrefKey, error, copy.key)
                                       : Format("The saved data under \"{0}\" cannot be read ({1}) and could not be "
                                                "copied to \"{2}\"; starting afresh without saving in this run",
                                                playerPrefKey, error, copy.key));
    }
  }
  if (record) {
    const Platform::WallTime now = Platform::WallClock::Now();
    _offlineTimeSpan = Elapsed(record->stamp, now);
    if (_isNewSession) _isFirstSessionInDay = IsLaterLocalDay(now, record->stamp);
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < containers.size(); ++i) {
      Overwrite(*containers[i], record->texts[i], problems);
      containers[i]->OnDataLoaded();
    }
    if (!problems.empty()) {
      const auto copy = KeepAside(text);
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
