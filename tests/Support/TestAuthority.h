// A certificate authority made at test time, and server certificates it signs (nothing secret is committed).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

struct TestCertificates {
  std::filesystem::path authority;  // the authority's certificate (PEM): the bundle a client trusts
  std::filesystem::path certificate;  // the server's certificate (PEM)
  std::filesystem::path key;          // the server's private key (PEM)
};

// Writes a new authority and a server certificate for `names` (DNS names or IP addresses) into `folder`,
// under the given file prefix. Empty paths when OpenSSL fails.
TestCertificates MakeTestCertificates(const std::filesystem::path& folder, const std::string& prefix,
                                      const std::vector<std::string>& names);

}  // namespace TestSupport
