// The token store's two forms: the authenticated v2 form it writes and the older fixed-IV form it reads.
#include "Quarn/GameServer/SecurePrefs.h"

#include <cstdlib>
#include <optional>

#include "Engine/Core/Debug.h"
#include "Platform/Crypto/Crypto.h"
#include "Platform/Format.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/GameServer/SecurePrefsSetting.h"

namespace Quarn::GameServer {
namespace {

using Platform::Crypto::Bytes;

// Turns a text into one self-contained stored string and back, in two forms told apart by the v2
// prefix. SetString goes through Encrypt and reaches the preference store only with a finished
// entry; GetString picks DecryptV2 or DecryptLegacy and sends an older entry back through
// SetString. Both directions share the keys that TheKeys builds once and keeps. The helpers report
// failure as an empty optional plus an error text, which the two public methods turn into a log
// line.
constexpr std::size_t KEY_MATERIAL_BYTES = 32;
constexpr std::size_t LEGACY_KEY_BYTES = 24;
constexpr std::size_t LEGACY_IV_BYTES = 16;
constexpr std::size_t IV_BYTES = Platform::Crypto::AES_BLOCK_BYTES;
constexpr std::size_t TAG_BYTES = Platform::Crypto::SHA256_BYTES;

// Either problem has a text and the keys must not be used, or it is empty and all four are filled;
// callers test problem first.
struct Keys {
  std::string problem;  // empty when the store works
  Bytes encryption;
  Bytes authentication;
  Bytes legacyKey;
  Bytes legacyIv;
};

Keys MakeKeys() {
  Keys keys;
  const SecurePrefsSetting* setting = SecurePrefsSetting::Instance();
  if (!setting) {
    keys.problem = "the settings asset SecurePrefsSetting is missing";
    return keys;
  }
  std::string material = setting->keyMaterial;
  // A variable that is set but empty leaves the asset's value in place. A malformed one does not
  // fall back to the asset: it fails the check below.
  if (const char* variable = std::getenv(SecurePrefsSetting::KEY_MATERIAL_VARIABLE); variable && *variable) {
    material = variable;
  }
  const auto materialBytes = Platform::Crypto::FromHex(material);
  // Only the first mismatch is reported. 64 digits give 32 bytes, while 62 give 31 and fail. A
  // legacy key or IV of the wrong length disables the new form as well.
  if (!materialBytes || materialBytes->size() != KEY_MATERIAL_BYTES) {
    keys.problem = Platform::Format("the key material must be {0} hex digits ({1} bytes)", KEY_MATERIAL_BYTES * 2,
                                    KEY_MATERIAL_BYTES);
  } else if (setting->legacyKey.size() != LEGACY_KEY_BYTES) {
    keys.problem = Platform::Format("the legacy key must be {0} characters", LEGACY_KEY_BYTES);
  } else if (setting->legacyIV.size() != LEGACY_IV_BYTES) {
    keys.problem = Platform::Format("the legacy IV must be {0} characters", LEGACY_IV_BYTES);
  }
  if (!keys.problem.empty()) return keys;
  const Bytes salt = Platform::Crypto::ToBytes("Quarn.GameServer.SecurePrefs");
  // The two labels make HKDF yield different keys from the same material. Changing the salt or a
  // label changes the keys, and v2 entries already stored would no longer pass their check.
  auto encryption = Platform::Crypto::HkdfSha256(*materialBytes, salt, Platform::Crypto::ToBytes("v2 encryption"), 32);
  auto authentication =
      Platform::Crypto::HkdfSha256(*materialBytes, salt, Platform::Crypto::ToBytes("v2 authentication"), 32);
  if (!encryption || !authentication) {
    keys.problem = "the keys could not be derived";
    return keys;
  }
  keys.encryption = std::move(*encryption);
  keys.authentication = std::move(*authentication);
  keys.legacyKey = Platform::Crypto::ToBytes(setting->legacyKey);
  keys.legacyIv = Platform::Crypto::ToBytes(setting->legacyIV);
  return keys;
}

// Taken once, at the store's first use; a disabled store says why once.
const Keys& TheKeys() {
  static std::optional<Keys> keys;
  static Platform::StaticStateRegistration reset("Quarn.GameServer.SecurePrefs.Keys", [] { keys.reset(); });
  // A failed result is kept too, so corrected settings take effect only after a static-state
  // reset. That reset also ends the life of the object behind references returned earlier.
  if (!keys) {
    keys = MakeKeys();
    if (!keys->problem.empty()) Engine::Debug::LogError("SecurePrefs is disabled: " + keys->problem);
  }
  return *keys;
}

// Puts the prefix in front of the bytes so that the tag covers it too. Encrypt and DecryptV2 both
// build their input here, which keeps the two sides identical.
Bytes MacInput(const Bytes& ivAndCipher) {
  Bytes input = Platform::Crypto::ToBytes(SecurePrefs::V2_PREFIX);
  input.insert(input.end(), ivAndCipher.begin(), ivAndCipher.end());
  return input;
}

std::optional<std::string> Encrypt(std::string_view plainText, std::string& error) {
  const Keys& keys = TheKeys();
  if (!keys.problem.empty()) {
    error = "the store is disabled (" + keys.problem + ")";
    return std::nullopt;
  }
  auto iv = Platform::Crypto::RandomBytes(IV_BYTES, &error);
  if (!iv) return std::nullopt;
  auto cipher = Platform::Crypto::AesCbcEncrypt(keys.encryption, *iv, Platform::Crypto::ToBytes(plainText), &error);
  if (!cipher) return std::nullopt;
  // The IV goes first and the tag last, the order DecryptV2 cuts by. A 20-byte text is padded to
  // 32, so the sealed entry has 16 + 32 + 32 = 80 bytes before Base64.
  Bytes sealed = std::move(*iv);
  sealed.insert(sealed.end(), cipher->begin(), cipher->end());
  const Bytes tag = Platform::Crypto::HmacSha256(keys.authentication, MacInput(sealed));
  // An entry without a full tag would be refused on reading, so it is not handed out for storing.
  if (tag.size() != TAG_BYTES) {
    error = "the entry could not be authenticated";
    return std::nullopt;
  }
  sealed.insert(sealed.end(), tag.begin(), tag.end());
  return std::string(SecurePrefs::V2_PREFIX) + Platform::Crypto::Base64Encode(sealed);
}

std::optional<std::string> DecryptV2(std::string_view text, const Keys& keys, std::string& error) {
  auto sealed = Platform::Crypto::Base64Decode(text, &error);
  if (!sealed) return std::nullopt;
  // The smallest entry is 16 + 16 + 32 = 64 bytes, because padding makes even an empty text one
  // block. The size test must come first: it keeps the unsigned subtraction from wrapping and the
  // tag's iterator inside the buffer.
  if (sealed->size() < IV_BYTES + Platform::Crypto::AES_BLOCK_BYTES + TAG_BYTES ||
      (sealed->size() - IV_BYTES - TAG_BYTES) % Platform::Crypto::AES_BLOCK_BYTES != 0) {
    error = "the entry has the wrong length";
    return std::nullopt;
  }
  // The tag is copied out before the resize drops it; what remains is the IV and cipher text that
  // were authenticated.
  const Bytes tag(sealed->end() - TAG_BYTES, sealed->end());
  sealed->resize(sealed->size() - TAG_BYTES);
  // This comes before decryption, so an altered entry is refused before its bytes reach the
  // cipher.
  if (!Platform::Crypto::ConstantTimeEquals(tag, Platform::Crypto::HmacSha256(keys.authentication, MacInput(*sealed)))) {
    error = "the entry failed its authentication check";
    return std::nullopt;
  }
  const Bytes iv(sealed->begin(), sealed->begin() + IV_BYTES);
  const Bytes cipher(sealed->begin() + IV_BYTES, sealed->end());
  auto plain = Platform::Crypto::AesCbcDecrypt(keys.encryption, iv, cipher, &error);
  if (!plain) return std::nullopt;
  return Platform::Crypto::ToString(*plain);
}

// The whole decoded text is cipher text here: the IV comes from the settings instead of the entry.
std::optional<std::string> DecryptLegacy(std::string_view text, const Keys& keys, std::string& error) {
  auto cipher = Platform::Crypto::Base64Decode(text, &error);
  if (!cipher) return std::nullopt;
  auto plain = Platform::Crypto::AesCbcDecrypt(keys.legacyKey, keys.legacyIv, *cipher, &error);
  if (!plain) return std::nullopt;
  return Platform::Crypto::ToString(*plain);
}

}  // namespace

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
  std::string error;
  const auto stored = Encrypt(value, error);
  if (!stored) {
    Engine::Debug::LogError(Platform::Format("Error encrypting player pref {0}: {1}", key, error));
    return;
  }
  Platform::Prefs::Store().SetString(key, *stored);
}

std::string SecurePrefs::GetString(std::string_view key, std::string_view defaultValue) {
  auto& store = Platform::Prefs::Store();
  // A missing entry returns before TheKeys is called, so it neither derives keys nor logs that the
  // store is disabled.
  if (!store.HasKey(key)) return std::string(defaultValue);
  const std::string stored = store.GetString(key);
  const Keys& keys = TheKeys();
  std::string error;
  std::optional<std::string> value;
  // The colon is not in the Base64 alphabet, so an older entry cannot start with the prefix. A
  // text shorter than the prefix, such as "v2", compares unequal and counts as legacy.
  const bool legacy = stored.compare(0, V2_PREFIX.size(), V2_PREFIX) != 0;
  if (!keys.problem.empty()) {
    error = "the store is disabled (" + keys.problem + ")";
  } else if (legacy) {
    value = DecryptLegacy(stored, keys, error);
  } else {
    value = DecryptV2(std::string_view(stored).substr(V2_PREFIX.size()), keys, error);
  }
  if (!value) {
    Engine::Debug::LogError(
        Platform::Format("Error decrypting player pref {0}: {1}. Returning default value.", key, error));
    return std::string(defaultValue);
  }
  // An older entry moves to the authenticated form; the store commits the write, the next save folds it in.
  if (legacy) SetString(key, *value);
  return *value;
}

void SecurePrefs::Save() { Platform::Prefs::Store().Save(); }

}  // namespace Quarn::GameServer
