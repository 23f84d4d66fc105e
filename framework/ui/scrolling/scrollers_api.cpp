/*
 * Registers the nested scroll view, the virtual list and its items with the reflection module,
 * which is how scripts reach them. The strings are the outward names and need not match the C++
 * ones: GetUIRect appears as "rectTransform" and Size as "size". Renaming a member here is
 * harmless to callers, while changing a string is not.
 */
#include "engine/reflect/module.h"
#include "framework/ui/scrolling/inner_scroll_rect.h"
#include "framework/ui/scrolling/virtual_list.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareScrollers(Module& module) {
  using Inner = InnerScrollRect;
  // Only the rate and the four drag handlers are registered. The rate is turned into a threshold
  // in OnStart, so a later change has no effect on it.
  module.Class<Inner, ScrollView>("InnerScrollRect")
      .PublicField<&Inner::dragDeltaRate>("dragDeltaRate")
      .Method<&Inner::OnInitializePotentialDrag>("OnInitializePotentialDrag")
      .Method<&Inner::OnBeginDrag>("OnBeginDrag")
      .Method<&Inner::OnDrag>("OnDrag")
      .Method<&Inner::OnEndDrag>("OnEndDrag");

  using Item = VirtualListItem;
  module.Class<Item, Behaviour>("VirtualListItem")
      .Property<&Item::index>("index")
      .Property<&Item::prefabIndex>("prefabIndex")
      .Property<&Item::luaTarget>("luaTarget")
      .Property<&Item::Size>("size")
      .Property<&Item::GetUIRect>("rectTransform")
      .Method<&Item::CalculateSize>("CalculateSize");

  using List = VirtualList;
  // The templates are a private field, reached because VirtualList names DeclareScrollers as a
  // friend. SetItemPrefabs refuses changes once the list is initialised, and RegGetItemPrefabIndex
  // looks at the number of templates, so with several of them they have to be set before it is
  // called.
  module.Class<List, Behaviour>("VirtualList")
      .Field<&List::_itemPrefabs>("_itemPrefabs")
      .PublicField<&List::requestInterval>("requestInterval")
      .PublicField<&List::allowReverseRequest>("allowReverseRequest")
      .Property<&List::ItemCount>("itemCount")
      .Property<&List::ScrollRect>("scrollRect")
      .Method<&List::RegOnInitializeItem>("RegOnInitializeItem")
      .Method<&List::RegOnRequestItem>("RegOnRequestItem")
      .Method<&List::RegOnReleaseItem>("RegOnReleaseItem")
      .Method<&List::RegOnDestroyItem>("RegOnDestroyItem")
      .Method<&List::RegGetItemPrefabIndex>("RegGetItemPrefabIndex")
      .Method<&List::SetItemPrefabs>("SetItemPrefabs")
      .Method<&List::GetItemPrefabs>("GetItemPrefabs")
      .Method<&List::InitializeManually>("InitializeManually")
      .Method<&List::Rebuild>("Rebuild")
      .Method<&List::ClearList>("ClearList")
      .Method<&List::AddItems>("AddItems")
      .Method<&List::ForceUpdateList>("ForceUpdateList")
      .Method<&List::ForceRebuildLayout>("ForceRebuildLayout")
      .Method<&List::GetRequestedItems>("GetRequestedItems")
      .Method<&List::NotifyItemSizeChanging>("NotifyItemSizeChanging")
      .Method<&List::NotifyItemSizeChanged>("NotifyItemSizeChanged");
}

}  // namespace DODuzuvozav
