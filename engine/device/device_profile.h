// The device that the player stands in for. Its fields are the keys of a profile file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/data_node.h"

namespace Engine {

enum class RuntimePlatform { Android, iOS, Editor, Desktop };

enum class NetworkReachability { None, Carrier, LocalArea };

struct DeviceProfile {
  // A format error names `path`, the line and the key.
  static DeviceProfile Load(const std::string& path);

  // The whole screen unless the profile gives one.
  Rect SafeArea() const { return safeArea.value_or(Rect{0, 0, screen.x, screen.y}); }
  // `operatingSystem`, or a text made from the platform and the system version.
  std::string OperatingSystem() const;

  RuntimePlatform platform = RuntimePlatform::Android;
  // On Android, the API level.
  std::string systemVersion = "33";
  // In pixels; the safe area is measured from the bottom left.
  Vector2 screen{1080, 2340};
  std::optional<Rect> safeArea;
  float dpi = 400;
  std::string language = "English";

  std::string deviceModel = "Generic Phone";
  // Empty to have it follow the platform and the system version.
  std::string operatingSystem;
  int processorCount = 8;
  // In MHz.
  int processorFrequency = 2000;
  // Both in MB.
  int systemMemorySize = 4096;
  int graphicsMemorySize = 1024;
  std::string graphicsDeviceName = "Adreno (TM) 540";
  // -1 when unknown.
  int graphicsPixelFillrate = -1;
  NetworkReachability network = NetworkReachability::LocalArea;

  // What each stand-in answers, under the stand-in's own key.
  DataNode services;
};

namespace Device {

// Set once, before any other thread runs.
void SetProfile(DeviceProfile profile);
const DeviceProfile& Profile();

inline RuntimePlatform Platform() { return Profile().platform; }
inline bool IsEditor() { return Platform() == RuntimePlatform::Editor; }

}  // namespace Device

}  // namespace Engine
