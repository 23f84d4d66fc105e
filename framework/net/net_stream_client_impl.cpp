/*
 * Passes a connection's outcome and bytes on to the listener, which Disconnect clears first, so
 * that whatever is reported afterwards finds none and is dropped.
 */
#include "framework/net/net_stream_client_impl.h"

#include "engine/core/error.h"

namespace DODuzuvozav {

void INetStreamClientImpl::Disconnect() {
  _listener = nullptr;
  _connection.reset();
}

void INetStreamClientImpl::ReportSuccess() {
  if (_listener) _listener->OnConnectSuccess(this);
}

void INetStreamClientImpl::ReportError(std::string_view reason) {
  if (!std::exchange(_hasFailed, true) && _listener) _listener->OnConnectError(this, reason);
}

void INetStreamClientImpl::ReportError(const std::exception& error, std::string_view beforeTrace) {
  ReportError(fmt::format("{}{}{}", error.what(), beforeTrace, TraceOf(error)));
}

void INetStreamClientImpl::OnBytes(std::string_view bytes) {
  if (_hasFailed || !_listener) return;
  // The listener may let go of the last reference to this transport during the call, and the
  // handler below still uses the object.
  const Ref self(this);
  try {
    _listener->OnReceive(self, bytes);
  } catch (const std::exception& error) {
    ReportError(error, " ");
  }
}

}  // namespace DODuzuvozav
