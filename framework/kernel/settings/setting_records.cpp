#include "engine/device/device_profile.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/kernel/settings/kq_player_settings.h"
#include "framework/kernel/settings/kq_settings.h"
#include "framework/kernel/startup/kq_context.h"

namespace DODuzuvozav {
namespace {

bool s_simulateAssetBundles = false;

void Expand(std::string& path) { path = KQSettings::ProcessPathPlaceHolder(path); }

void Expand(std::vector<std::string>& paths) {
  for (std::string& path : paths) Expand(path);
}

Vector2 ToResolution(const std::vector<int>& size, std::string_view key) {
  if (size.size() < 2) {
    Raise(ErrorKind::Format, "DODuzuvozavSetting.{}: expected [width, height]", key);
  }
  return {size[0], size[1]};
}

}  // namespace

void DODuzuvozavSetting::PostDeserialize() {
  DesignResolution = ToResolution(designResolution, "designResolution");
  FullScreenTargetResolution =
      ToResolution(fullScreenTargetResolution, "fullScreenTargetResolution");

  for (std::string* path :
       {&generatedProtobufBinPath, &generatedLuaAnnotationPath, &generatedLuaLanguagePath,
        &generatedLuaConfigPath, &generatedLuaWrapPath, &generatedConfigYamlPath,
        &generatedSettingsMenuSourceFilePath, &templatesRootPath, &luaDir, &luaBindingHomeDir,
        &kqLuaDir, &excelConfigDir, &languageRootPath, &updateLanguageShellPath}) {
    Expand(*path);
  }
  Expand(protobufRepositoryPaths);
  Expand(audioFilePaths);
  for (auto& [name, paths] : protobufGeneratedPathsDict) Expand(paths);
}

const Ref<AssetBundleSetting>& AssetBundleSetting::Instance() {
  [[clang::no_destroy]] static const auto s_intance = KQContext::Resolve<AssetBundleSetting>();
  return s_intance;
}

bool AssetBundleSetting::SimulateAssetBundleInEditor() { return s_simulateAssetBundles; }

void AssetBundleSetting::SetSimulateAssetBundleInEditor(bool simulate) {
  s_simulateAssetBundles = simulate && Device::IsEditor();
}

void AssetBundleSetting::FillMissingNames() {
  const auto fill = [](std::string& name, std::string_view usual) {
    if (name.empty()) name = usual;
  };
  fill(assetBundleFolder, "AssetBundles");
  fill(assetBundleFiles, "files.txt");
  fill(assetBundleRemoteFiles, "remote_files.txt");
  fill(assetBundleBuildInfo, "build_info.txt");
  fill(bundleManifestName, "manifest");
  fill(luaBundlePrefix, "lua_");
}

void AssetBundleSetting::PostDeserialize() {
  FillMissingNames();
  Expand(frameworkLuaPath);
  Expand(luaBindingPath);
}

void KQPlayerSettingAndroid::PostDeserialize() { Expand(keystorePath); }

Ref<KQKeySetting> KQKeySetting::Instance() {
  if (!KQContext::Instance()) return Make<KQKeySetting>();
  return KQContext::Resolve<KQSettings>()->GetOrDefault<KQKeySetting>();
}

}  // namespace DODuzuvozav
