// SupportLinks: the support mail link and the privacy page's address, built from settings that are
// checked first, so that a bad setting can never turn into some other link. No engine in here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace TolpaArrow::SupportLinks {

inline constexpr std::string_view MAIL_SUBJECT = "I need support with Tolpa!";
inline constexpr std::string_view MAIL_BODY =
    "Hello,\n\nI wanted to get some support regarding Tolpa. Here are the details:\n\n[Please describe your issue "
    "here]\n\nThank you!";
inline constexpr std::string_view PRIVACY_POLICY_PATH = "/privacy-policy.html";

// Percent-encodes the UTF-8 bytes of everything but the unreserved characters (letters, digits, "-._~"), so
// the text is one query value whatever it holds ('&', '=', '#', spaces and line breaks included).
std::string EscapeQueryComponent(std::string_view text);

// A DNS host name: dot-separated labels of letters, digits and inner hyphens (1 to 63 characters each), at
// least two labels, the last one not all digits, 253 characters at most.
bool IsValidHostName(std::string_view host);
// "local@host": a local part of letters, digits and ".+_-" (no leading, trailing or double dot, 64 at
// most) and a valid host name.
bool IsValidMailAddress(std::string_view address);

// "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body escaped; none (and
// `error` set) when the address is not valid.
std::optional<std::string> MailLink(std::string_view address, std::string_view subject, std::string_view body,
                                    std::string* error = nullptr);
// "https://" + host + "/privacy-policy.html"; none (and `error` set) when the host is not valid.
std::optional<std::string> PrivacyPolicyUrl(std::string_view host, std::string* error = nullptr);

}  // namespace TolpaArrow::SupportLinks
