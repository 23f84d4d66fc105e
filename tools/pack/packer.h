// Turns a game's project into the package that ships and the files that a server publishes.
// docs/content.md describes both.
#pragma once

#include <optional>
#include <string>

#include "engine/device/device_profile.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Packer {

struct Options {
  // Follows from the content when there is none.
  std::optional<std::string> stamp;
  RuntimePlatform platform = RuntimePlatform::Android;
};

// What "release.json" holds: the names by which a running game asks for this version.
struct Release {
  std::string timeStamp;
  std::string configSign;
  std::string remoteConfigSign;
  std::string configManifest;
};

// Replaces "package", "server" and "release.json" in `outFolder`. An error names the file and the
// reason, and leaves the folder as it was. The kernel need not have started.
Release Pack(const std::string& projectFolder, const std::string& outFolder,
             const Options& options = {});

}  // namespace DODuzuvozav::Packer
