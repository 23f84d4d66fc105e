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
      .PublicField<&Record::useChunkBasedCompression>("useChunkBasedCompression")
      .PublicField<&Record::assetBundleFolder>("assetBundleFolder")
      .PublicField<&Record::assetBundleUploadFolder>("assetBundleUploadFolder")
      .PublicField<&Record::assetBundleFiles>("assetBundleFiles")
      .PublicField<&Record::assetBundleRemoteFiles>("assetBundleRemoteFiles")
      .PublicField<&Record::assetBundleBuildInfo>("assetBundleBuildInfo")
      .PublicField<&Record::assetBundleCompareInfo>("assetBundleCompareInfo")
      .PublicField<&Record::bundleManifestName>("bundleManifestName")
      .PublicField<&Record::luaBundleManifestName>("luaBundleManifestName")
      .PublicField<&Record::remoteBundleManifestName>("remoteBundleManifestName")
      .PublicField<&Record::luaFileExtension>("luaFileExtension")
      .PublicField<&Record::remoteBundlePrefix>("remoteBundlePrefix")
      .PublicField<&Record::variantsBundlePrefix>("variantsBundlePrefix")
      .PublicField<&Record::luaBundlePrefix>("luaBundlePrefix")
      .PublicField<&Record::luaBindingBundleName>("luaBindingBundleName")
      .PublicField<&Record::luaTempFolder>("luaTempFolder")
      .PublicField<&Record::buildInfoFolder>("buildInfoFolder")
      .PublicField<&Record::luaPath>("luaPath")
      .PublicField<&Record::frameworkLuaPath>("frameworkLuaPath")
      .PublicField<&Record::luaEditorDebugFile>("luaEditorDebugFile")
      .PublicField<&Record::luaBindingPath>("luaBindingPath")
      .PublicField<&Record::gameAssetsPath>("gameAssetsPath")
      .PublicField<&Record::gameResourcesPath>("gameResourcesPath")
      .PublicField<&Record::localAssetsFolder>("localAssetsFolder")
      .PublicField<&Record::remoteAssetsFolder>("remoteAssetsFolder")
      .PublicField<&Record::atlasFolder>("atlasFolder")
      .PublicField<&Record::textureFolder>("textureFolder")
      .PublicField<&Record::effectFolder>("effectFolder")
      .PublicField<&Record::demoFolder>("demoFolder")
      .PublicField<&Record::developingFolder>("developingFolder")
      .PublicField<&Record::animationFolder>("animationFolder")
      .PublicField<&Record::materialFolder>("materialFolder")
      .PublicField<&Record::variantsFolder>("variantsFolder")
      .PublicField<&Record::defaultVariantsInEditor>("defaultVariantsInEditor")
      .PublicField<&Record::packedRemoteBundlePrefix>("packedRemoteBundlePrefix")
      .PublicField<&Record::packedRemoteBundle>("packedRemoteBundle")
      .PublicField<&Record::localRemoteBundle>("localRemoteBundle")
      .PublicField<&Record::remoteDependencyWhiteList>("remoteDependencyWhiteList");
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
