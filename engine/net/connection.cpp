#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include "engine/async/frame_loop.h"
#include "engine/core/error.h"
#include "engine/net/channel.h"

namespace Engine {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;

// One frame's share of the network, in bytes. What is over stays with the system, which slows the
// sender down. Every step counts too, so that a flood of empty messages is bounded as well.
constexpr std::size_t FrameShare = 1 << 20;
constexpr std::size_t StepCost = 64;

std::size_t s_spent = 0;

void Poll(asio::io_context& context) {
  context.restart();
  while (s_spent < FrameShare && context.poll_one() != 0) s_spent += StepCost;
}

class TcpChannel final : public Connection::Channel,
                         public std::enable_shared_from_this<TcpChannel> {
 public:
  explicit TcpChannel(Connection::Listener& listener) : Channel(listener), _socket(Context()) {}

  void Open(const tcp::endpoint& server, const TcpOptions& options) {
    _socket.open(server.protocol());
    _socket.non_blocking(true);
    if (options.noDelay) _socket.set_option(tcp::no_delay(*options.noDelay));
    SetBufferSize<tcp::socket::receive_buffer_size>(options.receiveBufferSize);
    SetBufferSize<tcp::socket::send_buffer_size>(options.sendBufferSize);
    SetTimeout(SO_SNDTIMEO, options.sendTimeoutMilliseconds);
    SetTimeout(SO_RCVTIMEO, options.receiveTimeoutMilliseconds);

    _socket.async_connect(server, [this, self = shared_from_this()](error_code error) {
      if (error) return Fail(error.message());
      Read();
      if (_listener) _listener->OnOpened();
    });
  }

  // Tried at once, so that a sender which awaits each task is not held to one send a frame.
  void Send(std::string_view bytes, const TaskSource<>& sent) override {
    if (!_unsent.empty()) Raise(ErrorKind::InvalidOperation, "the last send has not completed");
    error_code error;
    bytes.remove_prefix(_socket.write_some(asio::buffer(bytes.data(), bytes.size()), error));
    if (error == asio::error::would_block) error.clear();
    if (error || bytes.empty()) return Complete(sent, error);

    _unsent = bytes;
    asio::async_write(_socket, asio::buffer(_unsent),
                      [this, self = shared_from_this(), sent](error_code error, std::size_t) {
                        _unsent.clear();
                        Complete(sent, error);
                      });
  }

 private:
  template <class Option>
  void SetBufferSize(std::optional<int> size) {
    if (size && *size < 0) Raise(ErrorKind::Network, "{} is not a buffer size", *size);
    if (size) _socket.set_option(Option(*size));
  }

  void SetTimeout(int option, std::optional<int> milliseconds) {
    if (milliseconds.value_or(0) <= 0) return;
    const timeval time{*milliseconds / 1000, *milliseconds % 1000 * 1000};
    setsockopt(_socket.native_handle(), SOL_SOCKET, option, &time, sizeof time);
  }

  static void Complete(const TaskSource<>& sent, error_code error) {
    error ? sent.Fail(std::make_exception_ptr(Error(ErrorKind::Network, error.message())))
          : sent.Succeed();
  }

  void Read() {
    _socket.async_read_some(asio::buffer(_received),
                            [this, self = shared_from_this()](error_code error, std::size_t count) {
                              OnRead(error, count);
                            });
  }

  // A full buffer means that more is waiting, which is taken without asking the system first.
  void OnRead(error_code error, std::size_t count) {
    while (!error) {
      Deliver(count);
      if (count < _received.size() || s_spent >= FrameShare) return Read();
      count = _socket.read_some(asio::buffer(_received), error);
    }
    if (error == asio::error::would_block) return Read();
    if (error != asio::error::eof) return Fail(error.message());
    if (_listener) _listener->OnClosed(0, "");
  }

  void Close() override {
    error_code ignored;
    _socket.close(ignored);
  }

  tcp::socket _socket;
  std::string _unsent;
};

}  // namespace

asio::io_context& Connection::Channel::Context() {
  [[clang::no_destroy]] static asio::io_context s_context(1);
  [[maybe_unused]] static const bool s_isJoined = [] {
    FrameLoop::On(FramePhase::Posted).Add([] { Poll(s_context); });
    // Once more, so that what the frame has queued leaves before the wait for the next. What comes
    // in now is worked on by the next frame, and so counts against that frame's share.
    FrameLoop::On(FramePhase::Late).Add([] {
      s_spent = 0;
      Poll(s_context);
    });
    return true;
  }();
  return s_context;
}

std::uint16_t Connection::Channel::CheckPort(std::int64_t port) {
  if (port < 1 || port > UINT16_MAX) {
    Raise(ErrorKind::Network, "the port {} is not from 1 to 65535", port);
  }
  return static_cast<std::uint16_t>(port);
}

void Connection::Channel::Deliver(std::size_t count) {
  s_spent += count;
  if (_listener && count != 0) _listener->OnBytes({_received.data(), count});
}

void Connection::Channel::Discard(std::size_t count) { s_spent += count; }

void Connection::Channel::Fail(std::string_view reason) {
  if (Listener* listener = std::exchange(_listener, nullptr)) listener->OnFailed(reason);
}

Connection Connection::OverTcp(const IPAddress& address, int port, const TcpOptions& options,
                               Listener& listener) try {
  const tcp::endpoint server(asio::ip::make_address(address.ToString()), Channel::CheckPort(port));
  const auto channel = std::make_shared<TcpChannel>(listener);
  channel->Open(server, options);
  return Connection(channel);
} catch (const boost::system::system_error& error) {
  Raise(ErrorKind::Network, "{}", error.code().message());
}

Connection::~Connection() {
  if (_channel) _channel->Abandon();
}

Task<> Connection::Send(std::string_view bytes) {
  const TaskSource<> sent;
  _channel->Send(bytes, sent);
  return sent.GetTask();
}

}  // namespace Engine
