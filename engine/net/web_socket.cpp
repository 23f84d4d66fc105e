#include <chrono>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/connect.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "engine/core/error.h"
#include "engine/net/channel.h"
#include "engine/net/maybe_tls_socket.h"
#include "engine/net/web_socket_uri.h"

namespace Engine {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;

constexpr std::chrono::seconds OpenTimeout(10);
constexpr std::chrono::seconds CloseTimeout(2);
// The server's answer to the upgrade, its body and trailer lines included. Beast bounds its header
// lines and its body, but not the trailer lines of a chunked body.
constexpr std::uint64_t MaxAnswerBytes = 256 << 10;

// Only the limit on the answer to the upgrade fails a read with `message_size`.
std::string ReasonFor(error_code error) {
  if (error != asio::error::message_size) return error.message();
  return fmt::format("the answer to the upgrade has more than {} bytes", MaxAnswerBytes);
}

class WebSocketChannel final : public Connection::Channel,
                               public std::enable_shared_from_this<WebSocketChannel> {
 public:
  WebSocketChannel(WebSocketUri uri, Connection::Listener& listener)
      : Channel(listener), _uri(std::move(uri)), _deadline(Context()), _stream(Context()) {}

  void Open() {
    SetDeadline(OpenTimeout);
    Prepare(this->shared_from_this()).Forget();
  }

  void Send(std::string_view bytes, const TaskSource<>& sent) override {
    if (_fault || !_isOpen || !_stream.is_open()) {
      return sent.Fail(std::make_exception_ptr(
          Error(ErrorKind::Network, _fault.value_or("the socket is not open"))));
    }
    _outbox.emplace_back(bytes);
    if (_outbox.size() == 1) WriteNext();
    sent.Succeed();
  }

 private:
  // A handler that goes on with `next`, unless the step failed or the attempt is over.
  auto Then(void (WebSocketChannel::*next)()) {
    return [this, self = this->shared_from_this(), next](error_code error, auto&&...) {
      if (error) return Abort(ReasonFor(error));
      if (_listener) (this->*next)();
    };
  }

  // The slow steps, which the thread pool does. They touch nothing that the main thread changes.
  Task<> Prepare(std::shared_ptr<WebSocketChannel> /*self*/) {
    std::shared_ptr<TlsContext> tls;
    std::vector<tcp::endpoint> servers;
    std::optional<std::string> failure;
    try {
      std::vector addresses(1, IPAddress::Parse(_uri.host));
      if (!addresses[0]) addresses = co_await IPAddress::LookUp(_uri.host);
      for (const Ref<IPAddress>& address : addresses) {
        servers.emplace_back(asio::ip::make_address(address->ToString()), _uri.port);
      }
      if (_uri.isSecure) tls = co_await MaybeTlsSocket::MakeTlsContext();
    } catch (const std::exception& error) {
      failure = error.what();
    }
    co_await ToMainThread();
    if (!_listener) co_return;
    if (failure) {
      asio::post(Context(), [this, self = this->shared_from_this(), failure] { Abort(*failure); });
    } else {
      _tlsContext = std::move(tls);
      asio::async_connect(Tcp(), servers, Then(&WebSocketChannel::Secure));
    }
  }

  void Secure() {
    error_code ignored;
    Tcp().set_option(tcp::no_delay(true), ignored);
    if (!_tlsContext) return Upgrade();
    _stream.next_layer().Secure(*_tlsContext, _uri.host, Then(&WebSocketChannel::Upgrade));
  }

  void Upgrade() {
    _stream.binary(true);
    _stream.auto_fragment(false);
    // A message is never held whole, so its length needs no limit but the protocol's own: 63 bits.
    _stream.read_message_max(std::numeric_limits<std::int64_t>::max());
    _stream.next_layer().LimitReading(MaxAnswerBytes);
    _stream.async_handshake(_answer, _uri.authority, _uri.target, Then(&WebSocketChannel::Begin));
  }

  void Begin() {
    _stream.next_layer().LimitReading(std::nullopt);
    // Nothing is offered, so there is nothing that the server may choose.
    for (const auto field :
         {http::field::sec_websocket_extensions, http::field::sec_websocket_protocol}) {
      if (const auto chosen = _answer.find(field); chosen != _answer.end()) {
        return Abort(fmt::format("the server chose {}: {}, which was never offered",
                                 std::string(chosen->name_string()), std::string(chosen->value())));
      }
    }
    _answer = {};
    _deadline.cancel();
    _isOpen = true;
    _stream.next_layer().TearDownBehind(this->weak_from_this());
    Read();
    _listener->OnOpened();
  }

  void Read() {
    _stream.async_read_some(asio::buffer(_received), [this, self = this->shared_from_this()](
                                                         error_code error, std::size_t count) {
      if (error) return EndReading(error);
      _stream.got_binary() ? Deliver(count) : Discard(count);
      Read();
    });
  }

  void EndReading(error_code error) {
    const bool isClean = error == websocket::error::closed;
    if (!isClean && !MaybeTlsSocket::IsLostConnection(error)) {
      return Fault(error == websocket::error::message_too_big
                       ? "a frame is longer than the protocol allows"
                       : error.message());
    }
    // Beast hears at once that its answer to the server's close is torn down; the connection is
    // still the server's to end.
    if (isClean && _stream.next_layer().WhenTornDown(
                       [this, self = this->shared_from_this()](error_code) { Closed(true); })) {
      return;
    }
    Closed(isClean);
  }

  void Closed(bool isClean) {
    CloseSocket();
    if (!_listener) return;
    const websocket::close_reason& reason = _stream.reason();
    const int code = !isClean ? websocket::abnormal : reason ? reason.code : websocket::no_status;
    _listener->OnClosed(code, {reason.reason.data(), reason.reason.size()});
  }

  // When Beast failed the connection, it has told the server so. The server has until the deadline
  // to close too, and a send in between fails for the same reason. Then the fault is reported.
  void Fault(std::string reason) {
    _fault = std::move(reason);
    _isOpen = false;
    SetDeadline(CloseTimeout);
    if (!_stream.next_layer().WhenTornDown([this](error_code) { Abort(*_fault); })) Abort(*_fault);
  }

  void WriteNext() {
    if (_outbox.empty()) {
      if (!_listener) SayGoodbye();
      return;
    }
    _stream.async_write(asio::buffer(_outbox.front()),
                        [this, self = this->shared_from_this()](error_code error, std::size_t) {
                          // The close that is under way reports.
                          if (_fault) return;
                          if (error) return Abort(error.message());
                          _outbox.pop_front();
                          WriteNext();
                        });
  }

  // What was accepted for sending still leaves, for as long as the deadline allows.
  void Close() override {
    if (!_isOpen) return CloseSocket();
    // This close has its deadline, within which the server closes too.
    _stream.next_layer().TearDownBehind({});
    SetDeadline(CloseTimeout);
    if (_outbox.empty()) SayGoodbye();
  }

  void SayGoodbye() {
    if (!_isOpen || !_stream.is_open()) return;
    _stream.async_close(websocket::normal,
                        [this, self = this->shared_from_this()](error_code) { CloseSocket(); });
  }

  void SetDeadline(std::chrono::seconds time) {
    _deadline.expires_after(time);
    _deadline.async_wait([this, self = this->shared_from_this()](error_code error) {
      // The time may have run out just before the socket opened.
      if (!error && !(_isOpen && _listener)) Abort(_fault.value_or("the connection timed out"));
    });
  }

  void Abort(std::string_view reason) {
    CloseSocket();
    Fail(reason);
  }

  void CloseSocket() {
    _isOpen = false;
    _deadline.cancel();
    error_code ignored;
    Tcp().close(ignored);
  }

  tcp::socket& Tcp() { return _stream.next_layer().next_layer(); }

  const WebSocketUri _uri;
  asio::steady_timer _deadline;
  // Compression is never offered, so its code is left out.
  websocket::stream<MaybeTlsSocket, false> _stream;
  std::shared_ptr<TlsContext> _tlsContext;
  websocket::response_type _answer;
  // The first message is being written.
  std::deque<std::string> _outbox;
  bool _isOpen = false;
  std::optional<std::string> _fault;
};

}  // namespace

Connection Connection::OverWebSocket(std::string_view uri, Listener& listener) {
  const auto channel = std::make_shared<WebSocketChannel>(WebSocketUri::Parse(uri), listener);
  channel->Open();
  return Connection(channel);
}

}  // namespace Engine
