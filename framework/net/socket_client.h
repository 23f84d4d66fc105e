// The TCP transport. Its end point is a host, with or without a port.
#pragma once

#include "framework/net/net_stream_client_impl.h"

namespace DODuzuvozav {

class SocketClient final : public INetStreamClientImpl {
 public:
  void PrepareDefaults(ClientParameters& parameters) const override;
  void Connect(const std::string& endPoint) override;
  void Disconnect() override;
  // Does nothing while the socket is not connected.
  Task<> Send(std::string_view bytes) override;

 private:
  Task<> Attempt(std::string endPoint);
  TcpOptions ReadOptions() const;

  void OnOpened() override;
  void OnFailed(std::string_view reason) override;

  bool _isConnected = false;
  bool _isCancelled = false;
};

}  // namespace DODuzuvozav
