// A TCP socket with or without TLS, as one kind of stream. Its handlers are type-erased, so that
// Beast's WebSocket is compiled once, and apart from TLS. Only .cpp files of this folder include
// it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/role.hpp>

#include "engine/async/task.h"

namespace Engine {

struct TlsContext;

class MaybeTlsSocket {
 public:
  using Socket = boost::asio::ip::tcp::socket;
  using Done = std::function<void(boost::system::error_code)>;

  // Reads the trusted certificates, which takes longer than a frame, and so ends on a worker.
  static Task<std::shared_ptr<TlsContext>> MakeTlsContext();

  // Whether the peer went away, rather than something being wrong.
  static bool IsLostConnection(boost::system::error_code error);

  explicit MaybeTlsSocket(boost::asio::io_context& context);
  ~MaybeTlsSocket();

  // Turns TLS on for a connected socket, and verifies the certificate against `host`.
  void Secure(TlsContext& context, const std::string& host, Done done);

  // Beast says why it failed a connection only once the teardown is over, and that waits for the
  // peer. While `owner` lives, Beast hears at once that its teardown is over, and the teardown
  // goes on behind it, keeping `owner` alive, until the peer closes or the socket is closed.
  void TearDownBehind(std::weak_ptr<void> owner) { _owner = std::move(owner); }
  // Whether a teardown goes on, or went on, behind Beast. If so, `done` hears when it is over.
  bool WhenTornDown(Done done);

  // Until it is called again with none, a read that brings the bytes read since past `bytes` fails
  // with `message_size`.
  void LimitReading(std::optional<std::uint64_t> bytes);

  // ---- What Beast asks of a stream, in its own spelling. ----

  using executor_type = Socket::executor_type;
  executor_type get_executor() { return _socket.get_executor(); }
  Socket& next_layer() { return _socket; }

  template <class Buffers, class Handler>
  void async_read_some(const Buffers& buffers, Handler handler) {
    Read(Gather<boost::asio::mutable_buffer>(buffers), Copyable(std::move(handler)));
  }

  template <class Buffers, class Handler>
  void async_write_some(const Buffers& buffers, Handler handler) {
    Write(Gather<boost::asio::const_buffer>(buffers), Copyable(std::move(handler)));
  }

  template <class Handler>
  friend void async_teardown(boost::beast::role_type role, MaybeTlsSocket& socket,
                             Handler handler) {
    socket.TearDown(role, Copyable(std::move(handler)));
  }

 private:
  struct Tls;
  using Transferred = std::function<void(boost::system::error_code, std::size_t)>;

  template <class Buffer, class Buffers>
  static std::vector<Buffer> Gather(const Buffers& buffers) {
    return {boost::asio::buffer_sequence_begin(buffers), boost::asio::buffer_sequence_end(buffers)};
  }

  template <class Handler>
  static auto Copyable(Handler handler) {
    return [shared = std::make_shared<Handler>(std::move(handler))](auto... results) {
      std::invoke(std::move(*shared), results...);
    };
  }

  void Read(const std::vector<boost::asio::mutable_buffer>& buffers, Transferred done);
  void Write(const std::vector<boost::asio::const_buffer>& buffers, Transferred done);
  void TearDown(boost::beast::role_type role, Done done);
  void TearDownNow(boost::beast::role_type role, Done done);

  struct Behind {
    bool isOver = false;
    Done done;
  };

  Socket _socket;
  std::unique_ptr<Tls> _tls;
  std::weak_ptr<void> _owner;
  std::shared_ptr<Behind> _behind;
  // What the reads may still bring, where they are limited.
  std::shared_ptr<std::uint64_t> _readable;
};

}  // namespace Engine
