// The framework's own settings record. Most of its paths serve the build tools only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav {

struct LabelValuePair {
  std::string label;
  std::string value;
};

class DODuzuvozavSetting final : public Object, public IKQSetting, public IKQPostDeserialized {
 public:
  void PostDeserialize() override;

  std::string assetsLayoutType;
  std::string viewScriptLayoutType;
  std::string generatedProtobufBinPath;
  std::string generatedLuaAnnotationPath;
  std::string generatedLuaLanguagePath;
  std::string generatedLuaInjectionPath;
  std::string generatedLuaConfigPath;
  std::string generatedLuaWrapPath;
  std::string generatedConfigYamlPath;
  std::string generatedSettingsMenuSourceFilePath;
  std::vector<std::string> protobufRepositoryPaths;
  std::vector<std::string> protobufIgnoreFilePatterns;
  OrderedMap<std::string, std::vector<std::string>> protobufGeneratedPathsDict;
  std::vector<std::string> audioFilePaths;
  std::string templatesRootPath;
  bool openLuaSocket = false;
  bool openLuaDebugger = false;
  std::string luaDir;
  std::string luaBindingHomeDir;
  std::string kqLuaDir;
  std::string excelConfigDir;
  // The ids of the enabled plugins.
  std::vector<std::string> plugins;
  std::vector<LabelValuePair> viewLayers{
      {"Scene", "Scene"}, {"Full Screen", "FullScreen"}, {"Popup", "Popup"}, {"Top", "Top"}};
  std::string languageRootPath;
  std::string updateLanguageShellPath;
  OrderedMap<std::string, std::string> gameConfigGetURL;
  bool disableUpdateQuillaConfigOnBuild = false;
  // Both are required: a width, then a height.
  std::vector<int> designResolution;
  std::vector<int> fullScreenTargetResolution;
  // The same two as vectors.
  Vector2 DesignResolution{};
  Vector2 FullScreenTargetResolution{};
};

}  // namespace DODuzuvozav
