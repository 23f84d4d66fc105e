/*
 * Supplies a configuration document and starts the kernel on it. The document is written into the
 * package first, then the module is loaded, and the runtime hook runs before the SDK hook.
 */
#include "tests/support/kernel_fixture.h"

#include "engine/reflect/modules.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/startup/kq_initialize_proxy.h"

namespace Testing {

std::string DefaultActiveConfig(std::string_view plugins) {
  // The text is a format string, so a literal brace added to it must be doubled. Plugins of "A, B"
  // become `[A, B]`, and none become `[]`.
  return fmt::format(R"(DODuzuvozavSetting:
  plugins: [{}]
  designResolution: [1080, 1920]
  fullScreenTargetResolution: [1080, 2340]
  openLuaSocket: true
  luaDir: $PROJECT_ROOT$/lua
AssetBundleSetting:
  useChunkBasedCompression: true
  assetBundleFolder: AssetBundles
  assetBundleFiles: files.txt
  assetBundleRemoteFiles: remote_files.txt
  assetBundleBuildInfo: build_info.txt
  bundleManifestName: manifest
  luaFileExtension: .lua
  luaBundlePrefix: lua_
  remoteBundlePrefix: remote_
  variantsBundlePrefix: variants_
  gameAssetsPath: assets/
  gameResourcesPath: resources/
  atlasFolder: Atlas
  variantsFolder: Variants
  remoteAssetsFolder: Remote
  effectFolder: Effect
  developingFolder: Developing
)",
                     plugins);
}

void StartKernel(const TempFolder& folder, std::string_view activeConfig) {
  folder.Write("package/resources/active_config.yaml", activeConfig);
  Modules::Load(KernelModuleName, &DeclareKernel);
  KQInitializeProxy::RuntimeInitialize();
  KQInitializeProxy::SdkInitialize();
}

// Base constructors run first, so modules that a derived fixture loads in its own constructor
// follow the kernel's.
KernelTest::KernelTest() { Modules::Load(KernelModuleName, &DeclareKernel); }

}  // namespace Testing
