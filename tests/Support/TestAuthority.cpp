// Test certificates with libcrypto: P-256 keys, an authority valid for a day, a server certificate it signs.
#include "TestAuthority.h"

#include <arpa/inet.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace TestSupport {
namespace {

// MakeTestCertificates generates two key pairs, builds a self-signed authority and a server
// certificate signed with the authority's key, and writes both certificates and the server's key
// as PEM files. MakeCert fills in the plain fields and AddExtension adds to them; signing comes
// last, because the signature covers what the certificate holds at that moment. The steps are
// chained through one flag, so the first failure skips the rest and the caller gets empty paths.
// The unique_ptr aliases free the OpenSSL objects on every return.
struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
  void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// Builds the extension from OpenSSL's configuration text, such as "critical,CA:TRUE". X509_add_ext
// stores a copy, so the extension made here is freed whether or not adding it worked.
bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  const bool ok = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return ok;
}

Cert MakeCert(EVP_PKEY* key, const std::string& commonName, X509* issuer, long serial) {
  Cert cert(X509_new());
  // The field counts from zero: 2 means X.509 version 3, the one that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  // Valid from an hour ago, so a small clock difference does not make a new certificate "not yet
  // valid".
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // Without an issuer the certificate names itself, which makes it a root.
  X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

// Writes the certificate if there is one, otherwise the key; with no cipher given, the key is
// stored unencrypted.
bool WritePem(const std::filesystem::path& file, X509* cert, EVP_PKEY* key) {
  FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return false;
  const bool ok = cert ? PEM_write_X509(out, cert) == 1 : PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(out);
  return ok;
}

bool IsAddress(const std::string& name) {
  unsigned char buffer[16];
  return inet_pton(AF_INET, name.c_str(), buffer) == 1 || inet_pton(AF_INET6, name.c_str(), buffer) == 1;
}

}  // namespace

TestCertificates MakeTestCertificates(const std::filesystem::path& folder, const std::string& prefix,
                                      const std::vector<std::string>& names) {
  Key authorityKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!authorityKey || !serverKey) return {};
  Cert authority = MakeCert(authorityKey.get(), "Tolpa test authority " + prefix, nullptr, 1);
  bool ok = AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE") &&
            AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign") &&
            AddExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash") &&
            X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0;
  Cert server = MakeCert(serverKey.get(), names.empty() ? "server" : names.front(), authority.get(), 2);
  std::string alternatives;
  for (const std::string& name : names) {
    alternatives += (alternatives.empty() ? "" : ",") + std::string(IsAddress(name) ? "IP:" : "DNS:") + name;
  }
  // The authority is passed as issuer, but the key that signs is the authority's too: the server's
  // own key only goes into the certificate as its public half.
  ok = ok && AddExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE") &&
       AddExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth") &&
       (alternatives.empty() || AddExtension(server.get(), authority.get(), NID_subject_alt_name, alternatives)) &&
       X509_sign(server.get(), authorityKey.get(), EVP_sha256()) > 0;
  TestCertificates files{folder / (prefix + "-authority.pem"), folder / (prefix + "-server.pem"),
                         folder / (prefix + "-server-key.pem")};
  ok = ok && WritePem(files.authority, authority.get(), nullptr) && WritePem(files.certificate, server.get(), nullptr) &&
       WritePem(files.key, nullptr, serverKey.get());
  // On failure, files written by the earlier steps stay in the folder.
  return ok ? files : TestCertificates{};
}

}  // namespace TestSupport
