// The certificates that every TLS connection of the engine trusts, the stream's and the web
// requests' alike: the system's store, or the file and folder that SSL_CERT_FILE and SSL_CERT_DIR
// name. Only .cpp files of this folder include it.
#pragma once

struct ssl_ctx_st;

namespace Engine {

// Reads them into `context`, which takes longer than a frame.
void TrustTheStore(ssl_ctx_st* context);

}  // namespace Engine
