#include "framework/net/net_stream_client.h"

#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "framework/kernel/utils/enum_extensions.h"
#include "framework/net/socket_client.h"
#include "framework/net/web_socket_client.h"

namespace DODuzuvozav {
namespace {

// How many of the deliveries that the delegates themselves cause still run in the same frame. A
// script that answers each failure with an attempt that fails at once would otherwise never let go.
constexpr std::size_t FollowUpsPerFrame = 64;

constinit ClassLogger s_logger("NetStreamClient");
[[clang::no_destroy]] constinit Ref<NetStreamClient> s_instance;
int s_clientIDSequence = 1;

template <class Enum>
std::string NameOf(Enum value) {
  return EnumExtensions::GetName(value).value_or(std::to_string(static_cast<int>(value)));
}

// Fills each "{n}" or "{n:form}": 0 with `first`, the others from `rest`. A doubled brace is a
// brace.
std::string Fill(std::string_view pattern, std::string_view first,
                 const std::vector<std::string>& rest) {
  std::string text;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const std::string_view ahead = pattern.substr(at);
    if (ahead.starts_with("{{") || ahead.starts_with("}}")) {
      text += pattern[at++];
    } else if (ahead.starts_with('{')) {
      const std::size_t end = ahead.find('}');
      const auto place = ParseNumber<std::size_t>(ahead.substr(1, ahead.find_first_of(":}") - 1));
      if (end == ahead.npos || !place || *place > rest.size()) {
        Raise(ErrorKind::Format, "the pattern '{}' does not fit its arguments", pattern);
      }
      text += *place == 0 ? first : rest[*place - 1];
      at += end;
    } else {
      text += pattern[at];
    }
  }
  return text;
}

template <class T>
T TakeFront(std::deque<T>& queue) {
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

}  // namespace

const Ref<NetStreamClient>& NetStreamClient::Instance() { return s_instance; }

void NetStreamClient::OnWake() {
  s_instance = this;
  _status = NetStreamStatus::Idle;
  _clientParams->clear();
  LogFormat("awake");
  if (!_notifier || _notifier->IsDone()) _notifier = StartRoutine(LuaNotifier());
}

void NetStreamClient::OnFrame() {
  if (_client) _client->OnUpdateTick();
}

void NetStreamClient::OnBuried() {
  _client = nullptr;
  onReceivePacketBytesDelegate = nullptr;
  onConnectStatusChangeDelegate = nullptr;
}

void NetStreamClient::LogFormat(std::string_view pattern, const std::vector<std::string>& args) {
  const std::string who =
      fmt::format("P{}_C{}", getpid(), _clientID > 0 ? std::to_string(_clientID) : "");
  s_logger->Info("[NetStreamClient][{}] {}", who, Fill(pattern, who, args));
}

void NetStreamClient::LogError(std::string_view pattern, const std::exception& error) {
  s_logger->Error(error);
  LogFormat(pattern, {error.what(), std::string(TraceOf(error))});
}

void NetStreamClient::SetParameter(const std::string& name, bool value) {
  LogFormat("SetParameter {1} -> {2}", {name, value ? "True" : "False"});
  (*_clientParams)[name] = value;
}

void NetStreamClient::SetParameter(const std::string& name, int value) {
  LogFormat("SetParameter {1} -> {2:D}", {name, std::to_string(value)});
  (*_clientParams)[name] = value;
}

void NetStreamClient::Connect(ClientType clientType, std::string endPoint) {
  _clientType = clientType;
  _clientEndPoint = endPoint;
  LogFormat("Connect to ... {1} : {2}", {NameOf(clientType), endPoint});
  DisconnectSilently();
  StartConnection();
}

void NetStreamClient::Reconnect() {
  LogFormat("Reconnect");
  DisconnectSilently();
  if (_clientType != ClientType{} && _clientEndPoint) StartConnection();
}

void NetStreamClient::Disconnect() {
  LogFormat("Disconnect");
  DisconnectSilently();
  _clientType = {};
  _clientEndPoint.reset();
  NotifyStatusChange(nullptr, NetStreamStatus::Idle);
}

void NetStreamClient::StartConnection() {
  const int id = s_clientIDSequence++;
  const std::string endPoint = _clientEndPoint.value_or("");
  Transport transport;
  if (_clientType == ClientType::WS) {
    LogFormat("Using WebSocketClient");
    transport = Make<WebSocketClient>();
  } else if (_clientType == ClientType::TCP) {
    LogFormat("Using SocketClient");
    transport = Make<SocketClient>();
  } else {
    Raise(ApplicationError, "invalid ClientType");
  }

  _client = transport;
  _clientID = transport->ID = id;
  transport->SetListener(this);
  transport->SetParameters(_clientParams);
  NotifyStatusChange(transport, NetStreamStatus::Connecting);
  transport->Connect(endPoint);
}

void NetStreamClient::DisconnectSilently() {
  const Transport transport = _client;
  if (!transport) return;
  LogFormat("Drop connection");
  _clientID = -1;
  _receiveCache.Clear();
  StopRoutine(_sendLoop);
  transport->SetListener(nullptr);
  transport->Disconnect();
  _client = nullptr;
}

void NetStreamClient::NotifyStatusChange(const Transport& transport, NetStreamStatus status) {
  if (std::exchange(_status, status) == status) return;
  _callToLuaQueue.push_back({transport ? transport->ID : 0, status});
  LogFormat("notify socket status change: {1}", {NameOf(status)});
}

void NetStreamClient::OnConnectSuccess(Transport transport) {
  _sendDataQueue.emplace();
  NotifyStatusChange(transport, NetStreamStatus::Connected);
  if (transport && transport == _client) _sendLoop = StartRoutine(WriteToNetworkStream(transport));
}

void NetStreamClient::OnConnectError(Transport transport, std::string_view reason) {
  if (!reason.empty()) LogFormat("Connect error: {1} ", {std::string(reason)});
  NotifyStatusChange(transport, NetStreamStatus::ConnectError);
}

void NetStreamClient::OnReceive(Transport transport, std::string_view bytes) {
  const bool fits = _receiveCache.Append(bytes, *_packetBuilder, [&](std::string payload) {
    if (!transport || transport != _client) return;
    _callToLuaQueue.push_back({_clientID, ByteArray{std::move(payload)}});
  });
  if (!fits) OnConnectError(transport, "receive buffer full");
}

Routine NetStreamClient::LuaNotifier() {
  while (true) {
    std::size_t allowed = _callToLuaQueue.size() + FollowUpsPerFrame;
    while (IsAlive() && !_callToLuaQueue.empty() && allowed-- > 0) {
      try {
        Deliver(TakeFront(_callToLuaQueue));
      } catch (const std::exception& error) {
        LogError("call to lua action error: {1} \n {2}", error);
      }
    }
    co_await NextFrame();
  }
}

// Each delegate is called through a copy, because it may assign another.
void NetStreamClient::Deliver(const Delivery& delivery) {
  if (const auto* status = std::get_if<NetStreamStatus>(&delivery.content)) {
    if (const auto call = onConnectStatusChangeDelegate) call(delivery.clientID, *status);
  } else if (delivery.clientID == _clientID) {
    const ByteArray& data = std::get<ByteArray>(delivery.content);
    if (const auto call = onReceivePacketBytesDelegate) call(delivery.clientID, data);
  }
}

void NetStreamClient::Send(std::string data, bool isRaw, bool forceDisableEncrypt) {
  if (!_sendDataQueue) Raise(ErrorKind::InvalidOperation, "there has been no connection yet");
  if (_sendDataQueue->size() > 1) {
    LogFormat("add to queue: {1} {2}", {std::to_string(data.size()), isRaw ? "True" : "False"});
  }
  _sendDataQueue->push_back({std::move(data), isRaw, forceDisableEncrypt});
}

Routine NetStreamClient::WriteToNetworkStream(Transport transport) {
  try {
    while (transport == _client) {
      if (_sendDataQueue->empty()) {
        co_await NextFrame();
      } else {
        const Task<> sent = transport->Send(BytesOf(TakeFront(*_sendDataQueue)));
        co_await sent;
      }
    }
  } catch (const std::exception& error) {
    if (transport != _client) co_return;
    LogError("Write to socket error: {1} \n {2}", error);
    DisconnectSilently();
    NotifyStatusChange(transport, NetStreamStatus::ConnectError);
  }
}

std::string NetStreamClient::BytesOf(PayloadData payload) {
  if (payload.isRaw) return std::move(payload.data);
  const ScopeExit restore([this, usingCrypt = UsingCrypt()] { SetUsingCrypt(usingCrypt); });
  if (payload.forceDisableEncrypt) SetUsingCrypt(false);
  return _packetBuilder->Build(payload.data);
}

}  // namespace DODuzuvozav
