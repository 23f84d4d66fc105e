/*
 * Turns literals and host names into addresses through the system's resolver, with `Parse` keeping
 * to literals and `LookUp` asking for names on a worker thread.
 */
#include "engine/net/ip_address.h"

#include <netdb.h>

#include "engine/core/scope_exit.h"

namespace Engine {
namespace {

// Gives the resolver's status code.
int Resolve(const std::string& host, int flags, std::vector<Ref<IPAddress>>& addresses) {
  // The C string would end at the zero byte, and another, shorter name would be looked up.
  if (host.find('\0') != host.npos) return EAI_NONAME;
  // Without a socket type the resolver may list an address once for each type.
  const addrinfo hints{.ai_flags = flags, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
  addrinfo* list = nullptr;
  if (const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &list)) return status;
  const ScopeExit release([list] { ::freeaddrinfo(list); });

  for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
    char text[NI_MAXHOST];
    // Asks for the numeric form, so no name is looked up in reverse.
    const int status = ::getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr,
                                     0, NI_NUMERICHOST);
    if (status == 0) addresses.push_back(Make<IPAddress>(text));
  }
  return 0;
}

}  // namespace

Ref<IPAddress> IPAddress::Parse(std::string_view text) {
  const bool bracketed = text.starts_with('[') && text.ends_with(']');
  std::vector<Ref<IPAddress>> found;
  Resolve(std::string(bracketed ? text.substr(1, text.size() - 2) : text), AI_NUMERICHOST, found);
  return found.empty() || (bracketed && !found.front()->IsV6()) ? nullptr : found.front();
}

Task<std::vector<Ref<IPAddress>>> IPAddress::LookUp(std::string host) {
  // The resolver blocks, so it must not run on the caller's thread.
  co_await ToThreadPool();
  std::vector<Ref<IPAddress>> addresses;
  if (const int status = Resolve(host, 0, addresses)) {
    Raise(ErrorKind::Network, "cannot resolve '{}': {}", host, ::gai_strerror(status));
  }
  co_return addresses;
}

}  // namespace Engine
