#include "engine/reflect/module.h"
#include "framework/ui/holders/view_slots.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

namespace {

template <class T>
ClassBuilder<T> DeclareSlotLists(Module& module, std::string_view name) {
  constexpr auto None = +[](T&) { return Ref<Object>(); };
  return module.Class<T, Behaviour>(name)
      .template Field<&T::sceneObjectHolderList>("sceneObjectHolderList")
      .template Field<&T::assetHolderList>("assetHolderList")
      .template Field<&T::propertyList>("propertyList")
      .template Method<&T::CopySceneObjectToLuaTable>("CopySceneObjectToLuaTable")
      .template Method<&T::CopyAssetToLuaTable>("CopyAssetToLuaTable")
      .template Method<&T::CopyDataToLuaTable>("CopyDataToLuaTable")
      .template Property<None, &T::AddSceneObject>("AddSceneObject")
      .template Property<None, &T::AddAsset>("AddAsset");
}

}  // namespace

void DeclareViewSlots(Module& module) {
  module.Record<KQSceneObjectItem>("KQSceneObjectItem")
      .Field<&KQSceneObjectItem::name>("name")
      .Field<&KQSceneObjectItem::sceneObject>("sceneObject");
  module.Record<KQAssetItem>("KQAssetItem")
      .Field<&KQAssetItem::name>("name")
      .Field<&KQAssetItem::asset>("asset");
  module.Record<KQPropertyItem>("KQPropertyItem")
      .Field<&KQPropertyItem::name>("name")
      .Field<&KQPropertyItem::value>("value");

  DeclareSlotLists<KQSceneObjectHolder>(module, "KQSceneObjectHolder")
      .PublicField<&KQSceneObjectHolder::DoNotCreateChildView>("DoNotCreateChildView")
      .PublicField<&KQSceneObjectHolder::ChildViewLuaPath>("ChildViewLuaPath");

  using Options = KQViewFormOptions;
  DeclareSlotLists<Options>(module, "KQViewFormOptions")
      .PublicField<&Options::isHotUpdateView>("isHotUpdateView")
      .PublicField<&Options::isModal>("isModal")
      .PublicField<&Options::isShowMask>("isShowMask")
      .PublicField<&Options::isClickEmptyEnabled>("isClickEmptyEnabled")
      .PublicField<&Options::layer>("layer")
      .PublicField<&Options::isDestroyOnHide>("isDestroyOnHide")
      .PublicField<&Options::isAndroidBackEnabled>("isAndroidBackEnabled")
      .Method<&Options::Texture2DToSprite>("Texture2DToSprite");
}

}  // namespace DODuzuvozav
