/*
 * Cuts the URI from front to back into views, and copies the parts only at the end. Malformed text
 * is refused before the scheme and the port's range are judged, so it is a format error under any
 * scheme.
 */
#include "engine/net/web_socket_uri.h"

#include <algorithm>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/net/channel.h"

namespace Engine {
namespace {

[[noreturn]] void Refuse(std::string_view reason) {
  Raise(ErrorKind::Format, "invalid URI: {}", reason);
}

// A line break that reached the request would add headers to it.
bool NeedsEscape(unsigned char byte) { return byte <= ' ' || byte >= 0x7F; }

// "" becomes "/", and "?q=a b" becomes "/?q=a%20b". A "%" stays as it is, so existing escapes are
// not escaped twice.
std::string EscapeTarget(std::string_view text) {
  std::string target = text.starts_with('/') ? "" : "/";
  for (const unsigned char byte : text) {
    target += NeedsEscape(byte) ? fmt::format("%{:02X}", byte) : std::string(1, byte);
  }
  return target;
}

}  // namespace

WebSocketUri WebSocketUri::Parse(std::string_view text) {
  text = Trim(text.substr(0, text.find('#')));
  const std::size_t schemeEnd = text.find("://");
  if (schemeEnd == 0 || schemeEnd == text.npos) Refuse("the scheme is missing");
  const std::string scheme = ToLower(text.substr(0, schemeEnd));
  text.remove_prefix(schemeEnd + 3);

  std::string_view authority = text.substr(0, text.find_first_of("/?"));
  text.remove_prefix(authority.size());
  if (const std::size_t at = authority.rfind('@'); at != text.npos) authority.remove_prefix(at + 1);

  std::string_view host = authority;
  std::optional<std::int64_t> port = scheme == "wss" ? 443 : 80;
  // "[::1]:9000" splits at its last colon; "[::1]" ends in a bracket, so its colons belong to the
  // address.
  if (const std::size_t colon = host.rfind(':'); colon != host.npos && !host.ends_with(']')) {
    // "host:" keeps the default port. 70000 fits in 64 bits, so `CheckPort` sees it unwrapped.
    if (colon + 1 < host.size()) port = ParseNumber<std::int64_t>(host.substr(colon + 1));
    host = host.substr(0, colon);
  }
  if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (host.empty() || std::ranges::any_of(authority, NeedsEscape)) Refuse("the host is not valid");
  if (!port) Refuse("the port is not a number");

  if (scheme != "ws" && scheme != "wss") {
    Raise(ErrorKind::Network, "the scheme '{}' is neither ws nor wss", scheme);
  }
  return {scheme == "wss", std::string(host), Connection::Channel::CheckPort(*port),
          std::string(authority), EscapeTarget(text)};
}

}  // namespace Engine
