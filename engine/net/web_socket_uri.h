// The parts of a "ws" or "wss" URI that a connection needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

struct WebSocketUri {
  // A text that is no URI is a format error; another scheme, or a port out of range, a network
  // error.
  static WebSocketUri Parse(std::string_view text);

  bool isSecure = false;
  // Without the brackets of an IPv6 literal.
  std::string host;
  std::uint16_t port = 0;
  // The host and the port as they were written.
  std::string authority;
  // The path and the query.
  std::string target;
};

}  // namespace Engine
