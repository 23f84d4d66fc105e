#include "framework/script_host/utility/end_points.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/text.h"

namespace DODuzuvozav::Utility {
namespace {

constexpr double LookupSeconds = 3;

[[clang::no_destroy]] std::mutex s_dnsMutex;
[[clang::no_destroy]] std::unordered_map<std::string, Ref<IPAddress>> s_dnsIPMap;

Ref<IPAddress> CachedAddress(const std::string& domain) {
  const std::scoped_lock lock(s_dnsMutex);
  const auto found = s_dnsIPMap.find(domain);
  return found == s_dnsIPMap.end() ? nullptr : found->second;
}

Task<> LookUpAndStore(std::string domain) {
  std::string name = domain;
  for (const char* scheme : {"https://", "http://", "ws://", "wss://"}) {
    name = ReplaceAll(name, scheme, "");
  }
  const auto addresses = co_await IPAddress::LookUp(name);
  if (addresses.empty()) co_return;
  const std::scoped_lock lock(s_dnsMutex);
  s_dnsIPMap[domain] = addresses.front();
}

int ParsePort(std::string_view text) {
  const std::string_view number = Trim(text);
  if (const auto port = ParseNumber<int>(number)) return *port;
  const std::string_view digits = number.substr(number.starts_with('+') || number.starts_with('-'));
  const bool isNumber = !digits.empty() && digits.find_first_not_of("0123456789") == digits.npos;
  if (isNumber) Raise(ErrorKind::Overflow, "the port '{}' does not fit 32 bits", text);
  Raise(ErrorKind::Format, "the port '{}' is not a number", text);
}

}  // namespace

std::pair<std::string, int> ParseEndPoint(std::string_view endPoint) {
  const std::size_t colon = endPoint.rfind(':');
  const std::string host(endPoint.substr(0, colon));
  if (colon != endPoint.npos) return {host, ParsePort(endPoint.substr(colon + 1))};
  return {host, endPoint.find("https") != endPoint.npos ? 443 : 80};
}

Task<Ref<IPAddress>> ParseIPAddress(std::string ip) {
  if (auto literal = IPAddress::Parse(ip)) co_return literal;
  if (auto cached = CachedAddress(ip)) {
    // A refresh that fails changes nothing, so nobody hears of it.
    static_cast<void>(LookUpAndStore(ip));
    co_return cached;
  }
  co_return co_await ParseDNS(ip);
}

Task<Ref<IPAddress>> ParseDNS(std::string domain) {
  const Task<> lookup = LookUpAndStore(domain);
  const int first = co_await FirstOf(lookup, Delay(LookupSeconds));
  co_await ToMainThread();
  if (first == 0) lookup.Result();
  co_return CachedAddress(domain);
}

}  // namespace DODuzuvozav::Utility
