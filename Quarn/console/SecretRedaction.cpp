// The console's rule for secret values.
#include "Quarn/console/SecretRedaction.h"

#include <array>
#include <cctype>

namespace Quarn {
namespace {

// Matched against the name's letters and digits, lower-cased.
constexpr std::array<std::string_view, 14> SECRET_WORDS = {
    "token",   "authorization", "authorisation", "bearer",  "password",      "passwd",  "secret",
    "salt",    "apikey",        "privatekey",    "hmackey", "encryptionkey", "aeskey",  "signingkey",
};

// Decides from a value's name whether it is secret, and shortens such a value for display. Both
// steps work on the text alone and keep no state.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

bool SecretRedaction::IsSecretName(std::string_view name) {
  std::string letters;
  for (const char c : name) {
    // The cast matters because isalnum and tolower are undefined for negative char values, which
    // UTF-8 bytes can be.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u)) letters += static_cast<char>(std::tolower(u));
  }
  // Words match anywhere in the reduced name: "X-Api-Key" becomes "xapikey" and contains "apikey",
  // and "tokenCount" is secret as well.
  for (const std::string_view word : SECRET_WORDS) {
    if (letters.find(word) != std::string::npos) return true;
  }
  return false;
}

std::string SecretRedaction::Redact(std::string_view value) {
  if (value.empty()) return {};
  std::size_t characters = 0;
  std::size_t cut = value.size();
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (IsContinuationByte(static_cast<unsigned char>(value[i]))) continue;
    // The cut falls on the first byte of the fifth character, so a multi-byte character is not
    // split.
    if (characters == 4 && cut == value.size()) cut = i;
    ++characters;
  }
  // Eight characters give the mark alone; nine, such as "abcdefghi", give "abcd" and the mark.
  if (characters <= SHORT_SECRET) return std::string(MARK);
  return std::string(value.substr(0, cut)) + std::string(MARK);
}

}  // namespace Quarn
