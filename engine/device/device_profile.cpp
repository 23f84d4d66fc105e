/*
 * Reads a device profile from a YAML file, checks it, and holds the current one for the whole
 * process. Load only returns a profile; SetProfile makes it current.
 */
#include "engine/device/device_profile.h"

#include "engine/device/files.h"
#include "engine/reflect/codec.h"
#include "engine/services/stand_ins/answers.h"

namespace Engine {
namespace {

constexpr float MaxScreenSide = 16384;

[[clang::no_destroy]] DeviceProfile s_profile;

// Written so that NaN fails too, as it does in the safe area's test below.
bool IsScreenSide(float side) { return side >= 1 && side <= MaxScreenSide; }

}  // namespace

DeviceProfile DeviceProfile::Load(const std::string& path) {
  const DataNode document = DataNode::ParseYaml(Files::Read(path), path);
  DeviceProfile profile;
  ReadingFrom(path, [&] {
    // Decoded inside ReadingFrom, together with the checks that follow, so that they all run with
    // the file's path at hand.
    profile = Decode<DeviceProfile>(document);
    // A mistake here should show now, not when a stand-in is first asked.
    Decode<StandIn::ServiceAnswers>(profile.services);
    if (!IsScreenSide(profile.screen.x) || !IsScreenSide(profile.screen.y)) {
      document.Find("screen")->Reject(fmt::format("each side is from 1 to {}", MaxScreenSide));
    }
    const Rect safe = profile.SafeArea();
    if (!(safe.width > 0 && safe.height > 0 && safe.x >= 0 && safe.y >= 0)) {
      document.Find("safeArea")->Reject("expected a part of the screen");
    }
  });
  return profile;
}

std::string DeviceProfile::OperatingSystem() const {
  // A name given in the profile wins. Otherwise Android with version "34" gives "Android API 34",
  // and platforms other than the two phones give "Linux".
  if (!operatingSystem.empty()) return operatingSystem;
  if (platform == RuntimePlatform::Android) return "Android API " + systemVersion;
  return platform == RuntimePlatform::iOS ? "iOS " + systemVersion : "Linux";
}

void Device::SetProfile(DeviceProfile profile) { s_profile = std::move(profile); }

const DeviceProfile& Device::Profile() { return s_profile; }

}  // namespace Engine
