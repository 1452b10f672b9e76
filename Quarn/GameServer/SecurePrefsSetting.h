// Key settings of the encrypted token store: key material for its authenticated form, and the key and IV
// of the older fixed-IV form it still reads.
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ScriptableSetting.h"

namespace Quarn::GameServer {

class SecurePrefsSetting : public ScriptableSetting<SecurePrefsSetting> {
 public:
  // Replaces keyMaterial when set (64 hex digits).
  static constexpr const char* KEY_MATERIAL_VARIABLE = "TOLPA_SECURE_PREFS_KEY_MATERIAL";

  std::string keyMaterial;  // 64 hex digits: 32 bytes
  std::string legacyKey;    // 24 characters: an AES-192 key
  std::string legacyIV;     // 16 characters: one AES block
};

}  // namespace Quarn::GameServer

TOLPA_TYPE_NAME(Quarn::GameServer::SecurePrefsSetting, "Quarn.GameServer", "SecurePrefsSetting");

template <>
struct Platform::Json::Schema<Quarn::GameServer::SecurePrefsSetting> {
  using T = Quarn::GameServer::SecurePrefsSetting;
  static constexpr auto members = std::make_tuple(Field("keyMaterial", &T::keyMaterial), Field("legacyKey", &T::legacyKey),
                                                  Field("legacyIV", &T::legacyIV));
};
