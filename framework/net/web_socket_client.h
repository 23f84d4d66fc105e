// The WebSocket transport: each frame leaves as one binary message. Its end point is a URI.
#pragma once

#include "framework/net/net_stream_client_impl.h"

namespace DODuzuvozav {

class WebSocketClient final : public INetStreamClientImpl {
 public:
  // A text that is no URI raises its error to the caller.
  void Connect(const std::string& destURI) override;
  // Does not wait for the network, and fails once the socket is closed.
  Task<> Send(std::string_view bytes) override;

 private:
  void OnOpened() override;
  void OnClosed(int code, std::string_view message) override;
};

}  // namespace DODuzuvozav
