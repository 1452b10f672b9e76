// What the console never shows in full: values whose name says they are tokens, authorisation values,
// passwords or key material. Ad unit ids and user ids are not secrets and are shown as they are.
#pragma once

#include <string>
#include <string_view>

namespace Quarn {

struct SecretRedaction {
  static constexpr std::string_view MARK = "\xE2\x80\xA6";  // "…"
  // Values up to this many characters show only the mark, so a short secret is never shown nearly whole.
  static constexpr std::size_t SHORT_SECRET = 8;

  // By the name's letters, in any case and with any separators: "AccessToken", "X-Refresh-Token",
  // "Authorization", "password", "hmac_key"...
  static bool IsSecretName(std::string_view name);
  // The first 4 characters and "…"; "…" alone for a short value; an empty value stays empty.
  static std::string Redact(std::string_view value);
};

}  // namespace Quarn
