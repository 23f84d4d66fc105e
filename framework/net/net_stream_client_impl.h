// A transport of the stream client, which serves one connection attempt, and whom it reports to.
#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/net/connection.h"
#include "framework/net/packet_builder.h"

namespace DODuzuvozav {

class INetStreamClientImpl;

using ClientParameters = std::map<std::string, std::variant<bool, int>, std::less<>>;

struct INetStreamClientImplListener {
  // `args` fill the pattern's places from {1} on.
  virtual void LogFormat(std::string_view pattern, const std::vector<std::string>& args = {}) = 0;
  virtual void OnConnectSuccess(Ref<INetStreamClientImpl> transport) = 0;
  virtual void OnConnectError(Ref<INetStreamClientImpl> transport, std::string_view reason) = 0;
  virtual void OnReceive(Ref<INetStreamClientImpl> transport, std::string_view bytes) = 0;

 protected:
  ~INetStreamClientImplListener() = default;
};

// Each attempt ends in exactly one `OnConnectSuccess` or `OnConnectError`, unless `Disconnect`
// comes first; after that nothing is reported.
class INetStreamClientImpl : public Object, protected Connection::Listener {
 public:
  virtual void PrepareDefaults(ClientParameters& /*parameters*/) const {}
  void SetParameters(std::shared_ptr<const ClientParameters> parameters) {
    _params = std::move(parameters);
  }
  void SetListener(Ref<INetStreamClientImplListener> listener) { _listener = std::move(listener); }
  void SetPacketBuilder(Ref<INetStreamPacketBuilder> builder) { _builder = std::move(builder); }

  virtual void Connect(const std::string& endPoint) = 0;
  virtual void Disconnect();
  virtual void OnUpdateTick() {}
  // Completes when the bytes have been handed to the network.
  virtual Task<> Send(std::string_view bytes) = 0;

  int ID = 0;

 protected:
  void ReportSuccess();
  // Whatever arrives after an error is dropped.
  void ReportError(std::string_view reason);
  void ReportError(const std::exception& error, std::string_view beforeTrace = "");

  void OnBytes(std::string_view bytes) final;
  void OnFailed(std::string_view reason) override { ReportError(reason); }

  Ref<INetStreamClientImplListener> _listener;
  Ref<INetStreamPacketBuilder> _builder;
  std::shared_ptr<const ClientParameters> _params;
  std::optional<Connection> _connection;
  bool _hasFailed = false;
};

}  // namespace DODuzuvozav
