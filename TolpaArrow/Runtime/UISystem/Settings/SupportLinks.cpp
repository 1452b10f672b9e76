// SupportLinks: the checks of the support settings and the escaping of the mail's subject and body.
#include "TolpaArrow/Runtime/UISystem/Settings/SupportLinks.h"

#include <algorithm>

namespace TolpaArrow::SupportLinks {
namespace {

// Checks the settings before any link text is put together. MailLink splits the address at its
// single '@' and sends the right side through the same host check that guards PrivacyPolicyUrl. A
// failed check gives no link and, if the caller passed a string for it, a message. The checks let
// through only a small ASCII set, so address and host go into the link as they are, while subject
// and body are free text and get escaped.
constexpr std::size_t MAX_HOST = 253;
constexpr std::size_t MAX_LABEL = 63;
constexpr std::size_t MAX_LOCAL = 64;

// Plain ranges do not depend on the locale, and the bytes of a non-ASCII UTF-8 character fail
// them.
bool IsLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsValidLabel(std::string_view label) {
  if (label.empty() || label.size() > MAX_LABEL || label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(), [](char c) { return IsLetterOrDigit(c) || c == '-'; });
}

bool IsValidLocalPart(std::string_view local) {
  if (local.empty() || local.size() > MAX_LOCAL || local.front() == '.' || local.back() == '.') return false;
  if (local.find("..") != std::string_view::npos) return false;
  return std::all_of(local.begin(), local.end(),
                     [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '+' || c == '_' || c == '-'; });
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// The setting as it may appear in a log line: printable ASCII only, cut short.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, 80)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

}  // namespace

std::string EscapeQueryComponent(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // The worst case: each byte may become three characters.
  out.reserve(text.size() * 3);
  for (const char c : text) {
    if (IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      // A plain char may be negative, and shifting it would give a negative index into HEX. The
      // byte 0xC3 becomes "%C3".
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += HEX[byte >> 4];
      out += HEX[byte & 0x0F];
    }
  }
  return out;
}

bool IsValidHostName(std::string_view host) {
  if (host.empty() || host.size() > MAX_HOST) return false;
  std::size_t labels = 0;
  std::string_view last;
  for (std::size_t start = 0;;) {
    const std::size_t dot = host.find('.', start);
    last = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Empty labels fail, so "a..com", ".com" and "example.com." with its closing dot are all
    // refused.
    if (!IsValidLabel(last)) return false;
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const bool numericTop = std::all_of(last.begin(), last.end(), IsDigit);
  return labels >= 2 && !numericTop;
}

bool IsValidMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  // Exactly one '@' is allowed, so the split below is unambiguous.
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  return IsValidLocalPart(address.substr(0, at)) && IsValidHostName(address.substr(at + 1));
}

std::optional<std::string> MailLink(std::string_view address, std::string_view subject, std::string_view body,
                                    std::string* error) {
  if (!IsValidMailAddress(address)) {
    SetError(error, "The support address setting is not a mail address: '" + Printable(address) + "'");
    return std::nullopt;
  }
  return "mailto:" + std::string(address) + "?subject=" + EscapeQueryComponent(subject) +
         "&body=" + EscapeQueryComponent(body);
}

std::optional<std::string> PrivacyPolicyUrl(std::string_view host, std::string* error) {
  if (!IsValidHostName(host)) {
    SetError(error, "The privacy policy host setting is not a host name: '" + Printable(host) + "'");
    return std::nullopt;
  }
  // A setting with a scheme, port or path has already failed, since ':' and '/' are not label
  // characters.
  return "https://" + std::string(host) + std::string(PRIVACY_POLICY_PATH);
}

}  // namespace TolpaArrow::SupportLinks
