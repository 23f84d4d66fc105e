// The one connection to the game server, driven by the scripts. It keeps its connection and its
// delegates over a restart, and neither reconnects nor keeps the line alive by itself.
#pragma once

#include <deque>
#include <functional>

#include "engine/script/byte_array.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/net/net_stream_client_impl.h"
#include "framework/net/receive_cache.h"

namespace DODuzuvozav {

enum class NetStreamStatus { Idle, Connecting, Connected, ConnectError };

// No transport exists for KCP.
enum class ClientType { TCP = 1, WS, KCP };

using OnReceivePacketBytes = std::function<void(int clientID, const ByteArray& data)>;
using OnConnectStatusChange = std::function<void(int clientID, NetStreamStatus status)>;

struct PayloadData {
  std::string data;
  // Goes out as it is, without header or cipher.
  bool isRaw = false;
  bool forceDisableEncrypt = false;
};

struct INetStreamClient {
  virtual void Connect(ClientType clientType, std::string endPoint) = 0;
  virtual void Disconnect() = 0;
  virtual void Reconnect() = 0;
  // An error before the first successful connection. What is queued when a connection succeeds is
  // discarded.
  virtual void Send(std::string data, bool isRaw, bool forceDisableEncrypt = false) = 0;

 protected:
  ~INetStreamClient() = default;
};

class NetStreamClient final : public KQComponent,
                              public INetStreamClient,
                              public INetStreamClientImplListener {
 public:
  using Transport = Ref<INetStreamClientImpl>;

  static const Ref<NetStreamClient>& Instance();

  NetStreamStatus Status() const { return _status; }

  bool UsingCrypt() const { return _packetBuilder->usingCrypt; }
  void SetUsingCrypt(bool usingCrypt) { _packetBuilder->usingCrypt = usingCrypt; }
  std::optional<std::string> CryptoKey() const { return _packetBuilder->cryptoKey; }
  void SetCryptoKey(std::optional<std::string> key) { _packetBuilder->cryptoKey = std::move(key); }

  // For the next connection.
  void SetParameter(const std::string& name, bool value);
  void SetParameter(const std::string& name, int value);

  void Connect(ClientType clientType, std::string endPoint) override;
  void Disconnect() override;
  void Reconnect() override;
  void Send(std::string data, bool isRaw, bool forceDisableEncrypt = false) override;

  void LogFormat(std::string_view pattern, const std::vector<std::string>& args = {}) override;
  void OnConnectSuccess(Transport transport) override;
  void OnConnectError(Transport transport, std::string_view reason) override;
  void OnReceive(Transport transport, std::string_view bytes) override;

  OnReceivePacketBytes onReceivePacketBytesDelegate = [](int, const ByteArray&) {};
  OnConnectStatusChange onConnectStatusChangeDelegate = [](int, NetStreamStatus) {};

 private:
  friend void DeclareNet(Module& module);

  struct Delivery {
    int clientID;
    std::variant<NetStreamStatus, ByteArray> content;
  };

  void OnWake() override;
  void OnFrame() override;
  void OnBuried() override;

  void StartConnection();
  void DisconnectSilently();
  void NotifyStatusChange(const Transport& transport, NetStreamStatus status);
  Routine LuaNotifier();
  void Deliver(const Delivery& delivery);
  Routine WriteToNetworkStream(Transport transport);
  std::string BytesOf(PayloadData payload);
  void LogError(std::string_view pattern, const std::exception& error);

  NetStreamStatus _status = NetStreamStatus::Idle;
  const Ref<PacketBuilder> _packetBuilder = Make<PacketBuilder>();
  const std::shared_ptr<ClientParameters> _clientParams = std::make_shared<ClientParameters>();
  Transport _client;
  // 0 before the first connection, and -1 after a drop.
  int _clientID = 0;
  ClientType _clientType{};
  std::optional<std::string> _clientEndPoint;
  std::optional<std::deque<PayloadData>> _sendDataQueue;
  std::deque<Delivery> _callToLuaQueue;
  RoutineHandle _sendLoop;
  RoutineHandle _notifier;
  ReceiveCache _receiveCache;
};

}  // namespace DODuzuvozav
