// The encrypted token store: texts kept encrypted and authenticated in the preference store.
//
// New entries are "v2:" + Base64(IV ‖ cipher text ‖ tag): AES-256-CBC with PKCS#7 under a fresh random IV,
// then HMAC-SHA256 over "v2:", IV and cipher text (encrypt-then-MAC, checked in constant time); both keys
// are derived with HKDF from the key material of SecurePrefsSetting. An entry without the prefix is the
// older form (AES-192-CBC under the setting's fixed key and IV, Base64): it is still read, and rewritten in
// the new form as soon as it is. Key settings of the wrong length disable the store with an error line.
#pragma once

#include <string>
#include <string_view>

namespace Quarn::GameServer {

class SecurePrefs {
 public:
  static constexpr std::string_view V2_PREFIX = "v2:";

  // Encrypts and writes under `key` (the preference store is not saved). On failure the error line
  // "Error encrypting player pref <key>: <why>" and the entry keeps its former value.
  static void SetString(std::string_view key, std::string_view value);
  // The decrypted value, or `defaultValue`: silently when there is no entry, else with the error line
  // "Error decrypting player pref <key>: <why>. Returning default value." (the entry is left as it is).
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // Saves the preference store.
  static void Save();
};

}  // namespace Quarn::GameServer
