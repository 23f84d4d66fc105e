/*
 * Runs one TCP attempt as a coroutine that resolves the host, starts the socket and waits for the
 * first of opening, failure, disconnect and time-out. The coroutine and the connection's callbacks
 * share three flags, which settle who ends the attempt. The parameters are read when the socket is
 * made, so they have to be set by then.
 */
#include "framework/net/socket_client.h"

#include "engine/core/error.h"
#include "framework/script_host/utility/end_points.h"

namespace DODuzuvozav {
namespace {

// Of game time.
constexpr double ConnectTimeoutSeconds = 3;

// A missing key yields none, but a value of the other type raises: the integer 1 for "NoDelay" is
// refused, not converted.
template <class Value>
std::optional<Value> Find(const ClientParameters& parameters, std::string_view key) {
  const auto found = parameters.find(key);
  if (found == parameters.end()) return std::nullopt;
  if (const Value* value = std::get_if<Value>(&found->second)) return *value;
  Raise(ErrorKind::InvalidCast, "the parameter {} must be {}", key,
        std::is_same_v<Value, bool> ? "a boolean" : "an integer");
}

}  // namespace

void SocketClient::PrepareDefaults(ClientParameters& parameters) const {
  parameters["NoDelay"] = true;
  parameters["ReceiveBufferSize"] = 8192;
  parameters["SendBufferSize"] = 8192;
  parameters["SendTimeout"] = 3000;
  parameters["ReceiveTimeout"] = 3000;
}

void SocketClient::Connect(const std::string& endPoint) { Attempt(endPoint).Forget(); }

void SocketClient::Disconnect() {
  // Logged first, because the base class clears the listener.
  if (_listener) _listener->LogFormat("[SocketClient] Disconnect");
  _isConnected = false;
  _isCancelled = true;
  INetStreamClientImpl::Disconnect();
}

Task<> SocketClient::Send(std::string_view bytes) {
  if (_isConnected) return _connection->Send(bytes);
  // An already finished task, so that a caller who awaits it goes on.
  const TaskSource<> nothing;
  nothing.Succeed();
  return nothing.GetTask();
}

Task<> SocketClient::Attempt(std::string endPoint) {
  // Connect forgets the task, so the coroutine itself keeps the transport alive across its waits.
  const Ref self(this);
  try {
    const auto [host, port] = Utility::ParseEndPoint(endPoint);
    const Ref<IPAddress> address = co_await Utility::ParseIPAddress(host);
    // Disconnect may have come during the lookup, and a socket made now would outlive it.
    if (_isCancelled) co_return;
    if (!address) co_return ReportError(endPoint + " can not convert to ip address");
    _connection.emplace(Connection::OverTcp(*address, port, ReadOptions(), *this));
  } catch (const std::exception& error) {
    co_return ReportError(error);
  }

  const auto isOver = [this] { return _isConnected || _hasFailed || _isCancelled; };
  WaitSeconds timeout(ConnectTimeoutSeconds);
  co_await WaitUntil([&] { return isOver() || timeout.IsOver(); });
  if (!isOver()) ReportError("connect " + endPoint + " timeout");
}

TcpOptions SocketClient::ReadOptions() const {
  if (!_params) return {};
  return {Find<bool>(*_params, "NoDelay"), Find<int>(*_params, "ReceiveBufferSize"),
          Find<int>(*_params, "SendBufferSize"), Find<int>(*_params, "SendTimeout"),
          Find<int>(*_params, "ReceiveTimeout")};
}

// A socket that opens after the time-out is too late.
void SocketClient::OnOpened() {
  if (_hasFailed) return;
  _isConnected = true;
  ReportSuccess();
}

void SocketClient::OnFailed(std::string_view reason) {
  // Cleared before the report, so that a listener that calls Send from it reaches no failed
  // connection.
  _isConnected = false;
  ReportError(reason);
}

}  // namespace DODuzuvozav
