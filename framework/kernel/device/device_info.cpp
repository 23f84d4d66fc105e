/*
 * Answers questions about the device from several sources: the preferences for the identifier, the
 * device profile for the model, system and network state, a name lookup for the IP addresses, and
 * the system's interface list for the hardware address. The identifier stays in memory after its
 * first use through the cached getter, while the other answers are worked out at each call.
 */
#include "framework/kernel/device/device_info.h"

#include <climits>
#include <future>

#include <ifaddrs.h>
#include <netpacket/packet.h>
#include <unistd.h>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "engine/device/preferences.h"
#include "engine/net/ip_address.h"
#include "framework/kernel/crypto/guid.h"
#include "framework/kernel/crypto/kq_crypto_utils.h"
#include "framework/kernel/device/kq_system_info.h"

namespace DODuzuvozav::DeviceInfo {
namespace {

constexpr std::string_view IdentifierPrefsKey = "DeviceUniqueIdentifierKey";

std::string FirstOwnAddress(bool v6) {
  char host[HOST_NAME_MAX + 1] = {};
  // The call is offered one byte less than the buffer holds, so the last zero still ends a name
  // that was cut.
  if (::gethostname(host, HOST_NAME_MAX) != 0) Raise(ErrorKind::Network, "the host has no name");

  const auto lookUp = IPAddress::LookUp(host);
  auto done = std::make_shared<std::promise<void>>();
  // The future must be taken before `done` moves into the callback, which then holds the promise
  // alone.
  const auto finished = done->get_future();
  lookUp.WhenDone([done = std::move(done)] { done->set_value(); });
  finished.wait();
  // Waking up does not prove success, so a lookup without a result raises here, before `Result()`
  // is read.
  if (!lookUp.IsDone()) Raise(ErrorKind::Cancelled, "the name lookup was abandoned");

  for (const Ref<IPAddress>& address : lookUp.Result()) {
    if (address->IsV6() == v6) return address->ToString();
  }
  return "";
}

// The loopback interface has only zeros, which is no address.
std::string HardwareAddressOf(const sockaddr_ll& link) {
  std::string digits;
  // The stated length is also bounded by the size of the address field. Bytes 0x02 and 0x1A give
  // "021A".
  for (std::size_t i = 0; i < link.sll_halen && i < sizeof link.sll_addr; ++i) {
    digits += fmt::format("{:02X}", link.sll_addr[i]);
  }
  return digits.find_first_not_of('0') == digits.npos ? "" : digits;
}

}  // namespace

std::string GetDeviceUniqueIdentifier() {
  [[clang::no_destroy]] static const std::string s_deviceUniqueIdentifier = GenAndroidIdentifier();
  return s_deviceUniqueIdentifier;
}

std::string GenAndroidIdentifier() {
  std::string identifier = Preferences::GetString(IdentifierPrefsKey);
  if (!identifier.empty()) return identifier;
  identifier = KQCryptoUtils::Base64Encode(Guid::New().ToBytes());
  // The sixteen bytes make 24 Base64 characters, the last two of them padding, so at most 22
  // remain.
  std::erase_if(identifier, [](char c) { return c == '=' || c == '+'; });
  // Stored before the save, so that a failed save still leaves the same identifier for later
  // calls.
  Preferences::StoreString(IdentifierPrefsKey, identifier);
  try {
    Preferences::Save();
  } catch (const Error& error) {
    // It is saved with the next change, at a pause or at the quit.
    Console::Warn(fmt::format("The device identifier is not saved yet: {}", error.what()));
  }
  return identifier;
}

std::string GetDeviceModel() { return Device::Profile().deviceModel; }

std::string GetOperatingSystem() { return Device::Profile().OperatingSystem(); }

std::string GetDeviceType() {
  if (KQSystemInfo::IsAndroid()) return "android";
  return KQSystemInfo::IsiOS() ? "ios" : "editor";
}

std::string GetIpv4() { return FirstOwnAddress(false); }

std::string GetIpv6() { return FirstOwnAddress(true); }

std::string GetMacAddress() {
  ifaddrs* interfaces = nullptr;
  if (::getifaddrs(&interfaces) != 0) return "";
  const ScopeExit release([interfaces] { ::freeifaddrs(interfaces); });

  std::string first;
  for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
    if (!each->ifa_addr || each->ifa_addr->sa_family != AF_PACKET) continue;
    std::string address = HardwareAddressOf(*reinterpret_cast<const sockaddr_ll*>(each->ifa_addr));
    // "en0" wins wherever it stands in the list; otherwise the first interface with a nonzero
    // address does.
    if (each->ifa_name == std::string_view("en0")) return address;
    if (first.empty()) first = std::move(address);
  }
  return first;
}

bool IsNetworkEnabled() { return Device::Profile().network != NetworkReachability::None; }

bool IsWiFikEnabled() { return Device::Profile().network == NetworkReachability::LocalArea; }

}  // namespace DODuzuvozav::DeviceInfo
