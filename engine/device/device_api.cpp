/*
 * Describes the device layer to a Module: the platform and network enums, the profile's fields,
 * and the functions of Preferences and Application. DeclareDevice is the entry point and hands the
 * same module to the two helpers above it. The strings are the outward names, and the template
 * arguments bind them to the C++ members.
 */
#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/preferences.h"
#include "engine/reflect/module.h"

namespace Engine {
namespace {

void DeclareProfile(Module& module) {
  // A new enumerator needs a line here as well; nothing in this chain makes the compiler notice
  // one that is left out.
  module.Enum<RuntimePlatform>("RuntimePlatform")
      .Value("Android", RuntimePlatform::Android)
      .Value("iOS", RuntimePlatform::iOS)
      .Value("Editor", RuntimePlatform::Editor)
      .Value("Desktop", RuntimePlatform::Desktop);

  module.Enum<NetworkReachability>("NetworkReachability")
      .Hidden()
      .Value("None", NetworkReachability::None)
      .Value("Carrier", NetworkReachability::Carrier)
      .Value("LocalArea", NetworkReachability::LocalArea);

  // DeviceProfile::Load looks up "screen" and "safeArea" by these same names when it rejects a
  // value, so renaming either means changing it there too.
  module.Record<DeviceProfile>("DeviceProfile")
      .Field<&DeviceProfile::platform>("platform")
      .Field<&DeviceProfile::systemVersion>("systemVersion")
      .Field<&DeviceProfile::screen>("screen")
      .Field<&DeviceProfile::safeArea>("safeArea")
      .Field<&DeviceProfile::dpi>("dpi")
      .Field<&DeviceProfile::language>("language")
      .Field<&DeviceProfile::deviceModel>("deviceModel")
      .Field<&DeviceProfile::operatingSystem>("operatingSystem")
      .Field<&DeviceProfile::processorCount>("processorCount")
      .Field<&DeviceProfile::processorFrequency>("processorFrequency")
      .Field<&DeviceProfile::systemMemorySize>("systemMemorySize")
      .Field<&DeviceProfile::graphicsMemorySize>("graphicsMemorySize")
      .Field<&DeviceProfile::graphicsDeviceName>("graphicsDeviceName")
      .Field<&DeviceProfile::graphicsPixelFillrate>("graphicsPixelFillrate")
      .Field<&DeviceProfile::network>("network")
      .Field<&DeviceProfile::services>("services");
}

void DeclarePreferences(Module& module) {
  // The getters go through lambdas to make the fallback optional. Without one, a number falls back
  // to 0 and a string to "": GetInt("level") asks for ("level", 0), and GetInt("level", 7) for
  // ("level", 7). The other functions are bound directly and take exactly their C++ parameters.
  module.Namespace("Preferences")
      .Method("GetInt",
              [](std::string_view key, std::optional<int> fallback) {
                return Preferences::GetInt(key, fallback.value_or(0));
              })
      .Method("GetFloat",
              [](std::string_view key, std::optional<float> fallback) {
                return Preferences::GetFloat(key, fallback.value_or(0));
              })
      .Method("GetString",
              [](std::string_view key, std::optional<std::string_view> fallback) {
                return Preferences::GetString(key, fallback.value_or(""));
              })
      .Method<&Preferences::SetInt>("SetInt")
      .Method<&Preferences::SetFloat>("SetFloat")
      .Method<&Preferences::SetString>("SetString")
      .Method<&Preferences::HasKey>("HasKey")
      .Method<&Preferences::DeleteKey>("DeleteKey")
      .Method<&Preferences::DeleteAll>("DeleteAll")
      .Method<&Preferences::Save>("Save");
}

}  // namespace

void DeclareDevice(Module& module) {
  DeclareProfile(module);
  DeclarePreferences(module);
  // Quit can be bound directly because its parameter is already an optional. For isHeadless only
  // the getter is named, and SetHeadless is not declared. The platform comes from Device, though
  // it is listed under Application.
  module.Namespace("Application")
      .Method<&Application::Quit>("Quit")
      .StaticProperty<&Application::IsHeadless>("isHeadless")
      .StaticProperty<&Application::PersistentDataPath>("persistentDataPath")
      .StaticProperty<&Device::Platform>("platform");
}

}  // namespace Engine
