/*
 * Turns the events of a WebSocket connection into log lines and the base class's reports, without
 * any state of its own.
 */
#include "framework/net/web_socket_client.h"

#include "engine/core/error.h"

namespace DODuzuvozav {

void WebSocketClient::Connect(const std::string& destURI) {
  try {
    _connection.emplace(Connection::OverWebSocket(destURI, *this));
  } catch (const std::exception& error) {
    if (KindOf(error) == ErrorKind::Format) throw;
    ReportError(error);
  }
}

Task<> WebSocketClient::Send(std::string_view bytes) {
  if (!_connection) Raise(ErrorKind::Network, "the socket is not open");
  return _connection->Send(bytes);
}

void WebSocketClient::OnOpened() {
  // The listener may release the transport while it logs, and ReportSuccess still needs it.
  const Ref self(this);
  if (_listener) _listener->LogFormat("Connection established");
  ReportSuccess();
}

// Only logs: a close reports neither success nor error from here.
void WebSocketClient::OnClosed(int code, std::string_view message) {
  if (!_listener) return;
  _listener->LogFormat("Connection closed, code {1} {2}",
                       {std::to_string(code), std::string(message)});
}

}  // namespace DODuzuvozav
