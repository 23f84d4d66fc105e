// The helper library's members that turn an end point into a host and a port, and a host into an
// address. The tasks complete on the main thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/async/task.h"
#include "engine/net/ip_address.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Utility {

// Splits at the last colon. Without one the port is 443 when the text contains "https", else 80.
std::pair<std::string, int> ParseEndPoint(std::string_view endPoint);

// A literal, or a cached address, which is then refreshed in the background; else `ParseDNS`.
Task<Ref<IPAddress>> ParseIPAddress(std::string ip);

// Looks `domain` up without its scheme, and caches the first address. After three seconds of game
// time it gives what the cache has, which may be none.
Task<Ref<IPAddress>> ParseDNS(std::string domain);

}  // namespace DODuzuvozav::Utility
