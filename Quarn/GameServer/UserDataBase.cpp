// The profile document's custom-data operations.
#include "Quarn/GameServer/UserDataBase.h"

#include "Quarn/ArgumentException.h"

namespace Quarn::GameServer {

// Edits the profile's player card and its map of custom texts. The custom-data methods share
// AdditionalData; adding rejects an empty key with an exception, while the lookups and removal
// treat it as not found.
void UserDataBase::SeSocialData(Platform::Json::Value data) {
  // The card can be absent, so a default one is created first; an existing card keeps its other
  // fields.
  if (!PlayerInfo) PlayerInfo.emplace();
  PlayerInfo->SocialData = std::move(data);
}

void UserDataBase::AddCustomData(std::string_view key, std::string value) {
  if (key.empty()) throw ArgumentException("Custom data key cannot be null or empty", "key");
  // A key already present gets the new value.
  AdditionalData[std::string(key)] = std::move(value);
}

bool UserDataBase::HasCustomData(std::string_view key) const {
  return !key.empty() && AdditionalData.count(std::string(key)) > 0;
}

std::string UserDataBase::GetCustomData(std::string_view key, std::string_view defaultValue) const {
  if (key.empty()) return std::string(defaultValue);
  const auto found = AdditionalData.find(std::string(key));
  return found != AdditionalData.end() ? found->second : std::string(defaultValue);
}

std::vector<std::string> UserDataBase::GetCustomDataKeys() const {
  std::vector<std::string> keys;
  // The map is sorted, so "b" and "a" come back as "a", "b" whatever the order of adding.
  for (const auto& [key, value] : AdditionalData) keys.push_back(key);
  return keys;
}

bool UserDataBase::RemoveCustomData(std::string_view key) {
  return !key.empty() && AdditionalData.erase(std::string(key)) > 0;
}

}  // namespace Quarn::GameServer
