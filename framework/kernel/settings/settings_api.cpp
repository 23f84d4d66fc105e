#include "engine/reflect/module.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/kernel/settings/kq_player_settings.h"
#include "framework/kernel/settings/kq_settings.h"
#include "framework/kernel/startup/declarations.h"

namespace DODuzuvozav {
namespace {

void DeclareDODuzuvozavSetting(Module& module) {
  using Record = DODuzuvozavSetting;
  module.Class<Record>("DODuzuvozavSetting")
      .Implements<IKQSetting, IKQPostDeserialized>()
      .Field<&Record::assetsLayoutType>("assetsLayoutType")
      .Field<&Record::viewScriptLayoutType>("viewScriptLayoutType")
      .Field<&Record::generatedProtobufBinPath>("generatedProtobufBinPath")
      .Field<&Record::generatedLuaAnnotationPath>("generatedLuaAnnotationPath")
      .Field<&Record::generatedLuaLanguagePath>("generatedLuaLanguagePath")
      .Field<&Record::generatedLuaInjectionPath>("generatedLuaInjectionPath")
      .Field<&Record::generatedLuaConfigPath>("generatedLuaConfigPath")
      .Field<&Record::generatedLuaWrapPath>("generatedLuaWrapPath")
      .Field<&Record::generatedConfigYamlPath>("generatedConfigYamlPath")
      .Field<&Record::generatedSettingsMenuSourceFilePath>("generatedSettingsMenuSourceFilePath")
      .Field<&Record::protobufRepositoryPaths>("protobufRepositoryPaths")
      .Field<&Record::protobufIgnoreFilePatterns>("protobufIgnoreFilePatterns")
      .Field<&Record::protobufGeneratedPathsDict>("protobufGeneratedPathsDict")
      .Field<&Record::audioFilePaths>("audioFilePaths")
      .Field<&Record::templatesRootPath>("templatesRootPath")
      .Field<&Record::openLuaSocket>("openLuaSocket")
      .Field<&Record::openLuaDebugger>("openLuaDebugger")
      .Field<&Record::luaDir>("luaDir")
      .Field<&Record::luaBindingHomeDir>("luaBindingHomeDir")
      .Field<&Record::kqLuaDir>("kqLuaDir")
      .Field<&Record::excelConfigDir>("excelConfigDir")
      .Field<&Record::plugins>("plugins")
      .Field<&Record::viewLayers>("viewLayers")
      .Field<&Record::languageRootPath>("languageRootPath")
      .Field<&Record::updateLanguageShellPath>("updateLanguageShellPath")
      .Field<&Record::gameConfigGetURL>("gameConfigGetURL")
      .Field<&Record::disableUpdateQuillaConfigOnBuild>("disableUpdateQuillaConfigOnBuild")
      .Field<&Record::designResolution>("designResolution")
      .Field<&Record::fullScreenTargetResolution>("fullScreenTargetResolution");
}

void DeclareAssetBundleSetting(Module& module) {
  using Record = AssetBundleSetting;
  module.Class<Record>("AssetBundleSetting")
      .Implements<IKQSetting, IKQPostDeserialized>()
      .ReadOnlyField<&Record::useChunkBasedCompression>("useChunkBasedCompression")
      .ReadOnlyField<&Record::assetBundleFolder>("assetBundleFolder")
      .ReadOnlyField<&Record::assetBundleUploadFolder>("assetBundleUploadFolder")
      .ReadOnlyField<&Record::assetBundleFiles>("assetBundleFiles")
      .ReadOnlyField<&Record::assetBundleRemoteFiles>("assetBundleRemoteFiles")
      .ReadOnlyField<&Record::assetBundleBuildInfo>("assetBundleBuildInfo")
      .ReadOnlyField<&Record::assetBundleCompareInfo>("assetBundleCompareInfo")
      .ReadOnlyField<&Record::bundleManifestName>("bundleManifestName")
      .ReadOnlyField<&Record::luaBundleManifestName>("luaBundleManifestName")
      .ReadOnlyField<&Record::remoteBundleManifestName>("remoteBundleManifestName")
      .ReadOnlyField<&Record::luaFileExtension>("luaFileExtension")
      .ReadOnlyField<&Record::remoteBundlePrefix>("remoteBundlePrefix")
      .ReadOnlyField<&Record::variantsBundlePrefix>("variantsBundlePrefix")
      .ReadOnlyField<&Record::luaBundlePrefix>("luaBundlePrefix")
      .ReadOnlyField<&Record::luaBindingBundleName>("luaBindingBundleName")
      .ReadOnlyField<&Record::luaTempFolder>("luaTempFolder")
      .ReadOnlyField<&Record::buildInfoFolder>("buildInfoFolder")
      .ReadOnlyField<&Record::luaPath>("luaPath")
      .ReadOnlyField<&Record::frameworkLuaPath>("frameworkLuaPath")
      .ReadOnlyField<&Record::luaEditorDebugFile>("luaEditorDebugFile")
      .ReadOnlyField<&Record::luaBindingPath>("luaBindingPath")
      .ReadOnlyField<&Record::gameAssetsPath>("gameAssetsPath")
      .ReadOnlyField<&Record::gameResourcesPath>("gameResourcesPath")
      .ReadOnlyField<&Record::localAssetsFolder>("localAssetsFolder")
      .ReadOnlyField<&Record::remoteAssetsFolder>("remoteAssetsFolder")
      .ReadOnlyField<&Record::atlasFolder>("atlasFolder")
      .ReadOnlyField<&Record::textureFolder>("textureFolder")
      .ReadOnlyField<&Record::effectFolder>("effectFolder")
      .ReadOnlyField<&Record::demoFolder>("demoFolder")
      .ReadOnlyField<&Record::developingFolder>("developingFolder")
      .ReadOnlyField<&Record::animationFolder>("animationFolder")
      .ReadOnlyField<&Record::materialFolder>("materialFolder")
      .ReadOnlyField<&Record::variantsFolder>("variantsFolder")
      .ReadOnlyField<&Record::defaultVariantsInEditor>("defaultVariantsInEditor")
      .ReadOnlyField<&Record::packedRemoteBundlePrefix>("packedRemoteBundlePrefix")
      .ReadOnlyField<&Record::packedRemoteBundle>("packedRemoteBundle")
      .ReadOnlyField<&Record::localRemoteBundle>("localRemoteBundle")
      .ReadOnlyField<&Record::remoteDependencyWhiteList>("remoteDependencyWhiteList");
}

void DeclareKQPlayerSettingAndroid(Module& module) {
  using Record = KQPlayerSettingAndroid;
  module.Class<Record>("KQPlayerSettingAndroid")
      .Implements<IKQSetting, IKQPostDeserialized>()
      .Field<&Record::packageId>("packageId")
      .Field<&Record::keystorePath>("keystorePath")
      .Field<&Record::keystorePass>("keystorePass")
      .Field<&Record::keyAliasName>("keyAliasName")
      .Field<&Record::keyAliasPass>("keyAliasPass");
}

void DeclareKQPlayerSettingIOS(Module& module) {
  using Record = KQPlayerSettingIOS;
  module.Class<Record>("KQPlayerSettingIOS")
      .Implements<IKQSetting, IKQPostDeserialized>()
      .Field<&Record::bundleIdentifier>("bundleIdentifier")
      .Field<&Record::schemeName>("schemeName")
      .Field<&Record::teamId>("teamId")
      .Field<&Record::provisioningProfileId>("provisioningProfileId")
      .Field<&Record::signatureName>("signatureName");
}

void DeclareKQKeySetting(Module& module) {
  using Record = KQKeySetting;
  module.Class<Record>("KQKeySetting")
      .Implements<IKQSetting>()
      .Field<&Record::databasePassword>("databasePassword")
      .Field<&Record::packetKey>("packetKey")
      .Field<&Record::bundleKeyMaterial>("bundleKeyMaterial")
      .Field<&Record::bundleKeyMask>("bundleKeyMask");
}

}  // namespace

void DeclareSettings(Module& module) {
  module.Class<KQAbstractSettingsReader>("KQAbstractSettingsReader")
      .Implements<IKQSettingsReader>()
      .Inject<&KQAbstractSettingsReader::logger>();

  module.Class<KQSettingsReaderRuntime, KQAbstractSettingsReader>("KQSettingsReaderRuntime")
      .With(KQComponentAttribute{KQSettingsReaderRuntime::BindingId});

  module.Class<KQSettings>("KQSettings")
      .InjectConstructor<IKQSettingsReader>({KQSettingsReaderRuntime::BindingId})
      .Inject<&KQSettings::_logger>()
      .Inject<&KQSettings::_container>();

  module.Record<LabelValuePair>("LabelValuePair")
      .Field<&LabelValuePair::label>("label")
      .Field<&LabelValuePair::value>("value");

  DeclareDODuzuvozavSetting(module);
  DeclareAssetBundleSetting(module);
  DeclareKQPlayerSettingAndroid(module);
  DeclareKQPlayerSettingIOS(module);
  DeclareKQKeySetting(module);
}

}  // namespace DODuzuvozav
