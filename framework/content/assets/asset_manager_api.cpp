#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/content/assets/asset_display_in_editor.h"
#include "framework/content/content_module.h"

namespace DODuzuvozav {
namespace {

using Path = std::optional<std::string>;
using Paths = std::vector<std::string>;

Paths ToPaths(Path path) { return {path.value_or("")}; }
Paths ToPaths(Paths paths) { return paths; }

template <class Wanted>
Ref<AssetGroupRequest> LoadAsset(AssetManager& self, Wanted wanted, const TypeInfo& type,
                                 LuaFunctionRef callback) {
  return self.LoadAsset(ToPaths(std::move(wanted)), type, nullptr, std::move(callback));
}

template <class Wanted>
Ref<AssetGroupRequest> LoadPrefab(AssetManager& self, Wanted wanted, LuaFunctionRef callback) {
  return LoadAsset(self, std::move(wanted), TypeOf<SceneObject>(), std::move(callback));
}

}  // namespace

void DeclareAssetManager(Module& module) {
  module.Class<AssetGroupRequest>("AssetGroupRequest")
      .Method<&AssetGroupRequest::Unload>("Unload")
      .Method<&AssetGroupRequest::GetAsset>("GetAsset");

  module.Class<DefaultEditorAssetLoader>("DefaultEditorAssetLoader")
      .Implements<IEditorAssetLoader>()
      .ScriptVisible();
  module.Class<EditorAssetLoader, DefaultEditorAssetLoader>("EditorAssetLoader");

  using D = AssetDisplayInEditor;
  module.Class<D, Behaviour>("AssetDisplayInEditor")
      .ReadOnly<&D::_loadedBundles>("_loadedBundles")
      .ReadOnly<&D::_loadedAssets>("_loadedAssets")
      .ReadOnly<&D::_unloadedAssets>("_unloadedAssets");

  using A = AssetManager;
  module.Class<A, KQComponent>("AssetManager")
      .StaticProperty<&A::Instance>("Instance")
      .Property<&A::GetEditorAssetLoader, &A::SetEditorAssetLoader>("editorAssetLoader")
      .Method<&A::LoadManifest>("LoadManifest")
      .Method<&A::LoadLuaBundle>("LoadLuaBundle")
      .Method<&A::SetActiveVariants>("SetActiveVariants")
      .Method<&A::GetBundleNameByPath>("GetBundleNameByPath")
      .Method<&A::GetBundleNameByFloderPath>("GetBundleNameByFloderPath")
      .Method<&A::GetAssetNameByPath>("GetAssetNameByPath")
      .Method<&LoadPrefab<Path>>("LoadPrefab")
      .Method<&LoadPrefab<Paths>>("LoadPrefab")
      .Method<&LoadAsset<Path>>("LoadAsset")
      .Method<&LoadAsset<Paths>>("LoadAsset")
      .Method<&A::SetMaxCacheCount>("SetMaxCacheCount")
      .Method<&A::SetMaxCacheTime>("SetMaxCacheTime")
      .Method<&A::SetMaxSimultaneousLoadingCount>("SetMaxSimultaneousLoadingCount")
      .Method<&A::SetUnloadUnusedAssetsInterval>("SetUnloadUnusedAssetsInterval")
      .Method<&A::UnloadCachedUnusedAssets>("UnloadCachedUnusedAssets")
      .Method<&A::TryUnloadUnusedAssets>("TryUnloadUnusedAssets")
      .Method<&A::ForceUnloadUnusedAssets>("ForceUnloadUnusedAssets");
}

}  // namespace DODuzuvozav
