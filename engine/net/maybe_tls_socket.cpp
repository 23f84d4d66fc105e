/*
 * Gives one reading, writing and closing interface over a TCP socket that may carry TLS. Calls go
 * to the plain socket until `Secure` puts a TLS stream on top of it, and to that stream from then
 * on. Reading can be given a byte budget, and tearing down can go on behind a caller that has
 * already been answered.
 */
#include "engine/net/maybe_tls_socket.h"

#include <algorithm>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/websocket/teardown.hpp>

#include "engine/net/ip_address.h"
#include "engine/net/trust_store.h"

namespace Engine {

namespace asio = boost::asio;
namespace ssl = asio::ssl;

struct TlsContext {
  ssl::context context{ssl::context::tls_client};
};

// Refers to the socket rather than owning it, so the socket must outlive it.
struct MaybeTlsSocket::Tls : ssl::stream<Socket&> {
  using stream::stream;
};

Task<std::shared_ptr<TlsContext>> MaybeTlsSocket::MakeTlsContext() {
  co_await ToThreadPool();
  auto tls = std::make_shared<TlsContext>();
  TrustTheStore(tls->context.native_handle());
  // Without this a client's handshake would go on with a certificate that fails verification.
  tls->context.set_verify_mode(ssl::verify_peer);
  SSL_CTX_set_min_proto_version(tls->context.native_handle(), TLS1_2_VERSION);
  co_return tls;
}

bool MaybeTlsSocket::IsLostConnection(boost::system::error_code error) {
  // The last one is a TLS peer that went away without its closing message.
  return error == asio::error::eof || error == asio::error::connection_reset ||
         error == ssl::error::stream_truncated;
}

MaybeTlsSocket::MaybeTlsSocket(asio::io_context& context) : _socket(context) {}

MaybeTlsSocket::~MaybeTlsSocket() = default;

void MaybeTlsSocket::Secure(TlsContext& context, const std::string& host, Done done) {
  _tls = std::make_unique<Tls>(_socket, context.context);
  _tls->set_verify_callback(ssl::host_name_verification(host));
  // The server name extension carries host names, not addresses.
  if (!IPAddress::Parse(host)) SSL_set_tlsext_host_name(_tls->native_handle(), host.c_str());
  _tls->async_handshake(Tls::client, std::move(done));
}

void MaybeTlsSocket::LimitReading(std::optional<std::uint64_t> bytes) {
  // A pending read keeps the budget it began with, since it shares the old counter and a new limit
  // makes another.
  _readable = bytes ? std::make_shared<std::uint64_t>(*bytes) : nullptr;
}

void MaybeTlsSocket::Read(const std::vector<asio::mutable_buffer>& buffers, Transferred done) {
  if (_readable) {
    done = [readable = _readable, done = std::move(done)](boost::system::error_code error,
                                                          std::size_t count) {
      // With 10 left, a read of 6 leaves 4, and another read of 6 fails and leaves 0.
      if (!error && count > *readable) error = asio::error::message_size;
      *readable -= std::min<std::uint64_t>(count, *readable);
      done(error, count);
    };
  }
  _tls ? _tls->async_read_some(buffers, std::move(done))
       : _socket.async_read_some(buffers, std::move(done));
}

void MaybeTlsSocket::Write(const std::vector<asio::const_buffer>& buffers, Transferred done) {
  _tls ? _tls->async_write_some(buffers, std::move(done))
       : _socket.async_write_some(buffers, std::move(done));
}

bool MaybeTlsSocket::WhenTornDown(Done done) {
  // False means that no teardown runs behind, and `done` is then not called.
  if (!_behind) return false;
  if (_behind->isOver) {
    done({});
  } else {
    _behind->done = std::move(done);
  }
  return true;
}

void MaybeTlsSocket::TearDown(boost::beast::role_type role, Done done) {
  // With a living owner the caller is answered soon, while the teardown goes on and holds the
  // owner, and so the socket, until it is over.
  const std::shared_ptr<void> owner = _owner.lock();
  if (!owner) return TearDownNow(role, std::move(done));
  _behind = std::make_shared<Behind>();
  TearDownNow(role, [owner, behind = _behind](boost::system::error_code error) {
    behind->isOver = true;
    // Emptied before the call, so the callback runs once and does not stay stored.
    if (behind->done) std::exchange(behind->done, {})(error);
  });
  // Posted, so that `done` does not run inside this call.
  asio::post(_socket.get_executor(), [done = std::move(done)] { done({}); });
}

void MaybeTlsSocket::TearDownNow(boost::beast::role_type role, Done done) {
  _tls ? _tls->async_shutdown(std::move(done))
       : boost::beast::websocket::async_teardown(role, _socket, std::move(done));
}

}  // namespace Engine
