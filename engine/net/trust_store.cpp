#include "engine/net/trust_store.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace Engine {
namespace {

// The certificate file is what takes long to read, some 50 ms, so it is read once for each name
// that SSL_CERT_FILE gives it. Each context gets a store of its own, since libcurl sets its flags.
class FileCache {
 public:
  void CopyTo(X509_STORE* target) {
    const std::scoped_lock lock(_mutex);
    const char* name = std::getenv(X509_get_default_cert_file_env());
    const std::optional<std::string> key = name ? std::optional<std::string>(name) : std::nullopt;
    if (!_store || key != _key) {
      _store.reset(X509_STORE_new());
      X509_LOOKUP_load_file(X509_STORE_add_lookup(_store.get(), X509_LOOKUP_file()), nullptr,
                            X509_FILETYPE_DEFAULT);
      _key = key;
    }
    const STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(_store.get());
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i) {
      const X509_OBJECT* object = sk_X509_OBJECT_value(objects, i);
      if (X509* certificate = X509_OBJECT_get0_X509(object)) {
        X509_STORE_add_cert(target, certificate);
      } else if (X509_CRL* list = X509_OBJECT_get0_X509_CRL(object)) {
        X509_STORE_add_crl(target, list);
      }
    }
  }

 private:
  std::mutex _mutex;
  std::optional<std::string> _key;
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> _store{nullptr, &X509_STORE_free};
};

[[clang::no_destroy]] FileCache s_file;

}  // namespace

// What SSL_CTX_set_default_verify_paths does, with the file's certificates kept.
void TrustTheStore(ssl_ctx_st* context) {
  X509_STORE* store = SSL_CTX_get_cert_store(context);
  s_file.CopyTo(store);
  X509_LOOKUP_add_dir(X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir()), nullptr,
                      X509_FILETYPE_DEFAULT);
  X509_LOOKUP_add_store(X509_STORE_add_lookup(store, X509_LOOKUP_store()), nullptr);
  // A file or folder that is not there is no error.
  ERR_clear_error();
}

}  // namespace Engine
