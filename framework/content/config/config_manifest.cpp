/*
 * Turns a manifest's text into a map through three checks in turn: size, JSON syntax and the type
 * of the top level. The size comes first because parsing is the costly step.
 */
#include "framework/content/config/config_manifest.h"

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "framework/content/config/config_file_loader.h"

namespace DODuzuvozav {
namespace {

nlohmann::json ParseJson(std::string_view text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // The library's exception becomes a format error like the others here, so `FetchManifest`,
    // which catches `Error`, also drops a cached copy that is not JSON.
    Raise(ErrorKind::Format, "the configuration manifest is not JSON: {}", error.what());
  }
}

}  // namespace

ConfigManifest ParseConfigManifest(std::string_view text) {
  // The bound itself passes: 1048576 bytes are parsed, 1048577 are refused.
  if (text.size() > MaxConfigManifestSize) {
    Raise(ErrorKind::Format, "the configuration manifest has more than {} bytes",
          MaxConfigManifestSize);
  }
  const nlohmann::json document = ParseJson(text);
  if (!document.is_object()) {
    Raise(ErrorKind::Format, "the configuration manifest is not a JSON object");
  }
  ConfigManifest manifest;
  for (const auto& member : document.items()) {
    if (member.value().is_string()) {
      manifest[member.key()] = member.value().get<std::string>();
    } else {
      ConfigFileLoader::s_logger->Warn("The configuration manifest's member {} is not a text",
                                       member.key());
    }
  }
  return manifest;
}

}  // namespace DODuzuvozav
