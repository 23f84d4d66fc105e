/*
 * Publishes the device functions to the reflection module under two namespace names, "DeviceInfo"
 * and "NativeUtility". Nothing is called here: each entry ties a function pointer to the name
 * callers will use. That name is a separate string, so renaming a C++ function does not rename its
 * entry.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/device/device_info.h"
#include "framework/kernel/device/native_utility.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

void DeclareDeviceServices(Module& module) {
  // Both identifier getters are published: the first answers from memory after its first call, the
  // second reads the preferences each time. The two IP getters block their caller during the name
  // lookup.
  module.Namespace("DeviceInfo")
      .Method<&DeviceInfo::GetDeviceUniqueIdentifier>("GetDeviceUniqueIdentifier")
      .Method<&DeviceInfo::GenAndroidIdentifier>("GenAndroidIdentifier")
      .Method<&DeviceInfo::GetDeviceModel>("GetDeviceModel")
      .Method<&DeviceInfo::GetOperatingSystem>("GetOperatingSystem")
      .Method<&DeviceInfo::GetIpv4>("GetIpv4")
      .Method<&DeviceInfo::GetIpv6>("GetIpv6")
      .Method<&DeviceInfo::GetMacAddress>("GetMacAddress")
      .Method<&DeviceInfo::GetDeviceType>("GetDeviceType")
      .Method<&DeviceInfo::IsNetworkEnabled>("IsNetworkEnabled")
      .Method<&DeviceInfo::IsWiFikEnabled>("IsWiFikEnabled");

  // `Native()` is left out, so callers of these names reach the platform only through the
  // functions with fallbacks.
  module.Namespace("NativeUtility")
      .Method<&NativeUtility::CopyTextToClipboard>("CopyTextToClipboard")
      .Method<&NativeUtility::GetTextFromClipboard>("GetTextFromClipboard")
      .Method<&NativeUtility::IsAppInstalled>("IsAppInstalled")
      .Method<&NativeUtility::IsNotificationsEnabled>("IsNotificationsEnabled")
      .Method<&NativeUtility::OpenAppSettings>("OpenAppSettings")
      .Method<&NativeUtility::ToStore>("ToStore")
      .Method<&NativeUtility::GetSystemUptime>("GetSystemUptime")
      .Method<&NativeUtility::Vibrate>("Vibrate")
      .Method<&NativeUtility::TerminateApp>("TerminateApp")
      .Method<&NativeUtility::GetSystemVersion>("GetSystemVersion")
      .Method<&NativeUtility::GetIdfv>("GetIdfv")
      .Method<&NativeUtility::GetDeepLinkURL>("GetDeepLinkURL");
}

}  // namespace DODuzuvozav
