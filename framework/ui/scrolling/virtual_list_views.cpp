/*
 * Binds list indices to pooled views and takes them back, calling the script's callbacks on the
 * way. `Bind` draws from the idle queue of a prefab, which `CreateIdleView` fills when it is
 * empty, and `Retire` returns views to it. A callback may rebuild or destroy the list, so
 * `_generation` and the list's usability are checked again afterwards. While a callback runs, its
 * view stays in a member container or in `_requested`, where `DestroyViews` can find it.
 */
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/ui/scrolling/virtual_list.h"

namespace DODuzuvozav {

namespace {

constexpr float MaxItemSize = 1e6f;

}  // namespace

template <class Result, class Argument>
Result VirtualList::Call(const LuaFunctionRef& callback, const Argument& argument) {
  if (!callback) return Result();
  // Runs once the call has ended, so `_error` shows the state after it. An empty callback returns
  // earlier and leaves `_error` as it was.
  const ScopeExit note([this] { _error = bool(LuaFunctionHelper::CaughtException()); });
  return LuaFunctionHelper::Invoke<Result>(callback, argument);
}

float VirtualList::Measure(VirtualListItem& item) const {
  const float size = item.CalculateSize(_spacing, _axis == AxisY);
  // A size of -5 becomes 0 and one of 2e6 becomes 1e6. A NaN fails the comparison and becomes 0
  // too.
  return size > 0 ? std::min(size, MaxItemSize) : 0;
}

// Stops the list when it has not.
bool VirtualList::HasPrefab(int prefabIndex) {
  if (prefabIndex >= 0 && prefabIndex < std::ssize(_itemPrefabs) && _itemPrefabs[prefabIndex])
    return true;
  Stop(fmt::format("There is no item prefab {}.", prefabIndex));
  return false;
}

// It joins the idle views before any script runs, so that the list knows of it come what may.
Ref<VirtualListItem> VirtualList::CreateIdleView(int prefabIndex) {
  const auto object =
      SceneObject::Instantiate(*_itemPrefabs[prefabIndex], &_list.element->GetTransform());
  const auto item = SceneObjectExtensions::GetOrAddComponent<VirtualListItem>(object);
  if (!item || _tornDown) return nullptr;
  item->prefabIndex = prefabIndex;
  _releasedItems[prefabIndex].push_back(item);
  LuaTableRef target = Call<LuaTableRef>(_onInitializeItem, item);
  // The callback may have destroyed the item, so the reference is tested again.
  if (item) item->luaTarget = std::move(target);
  return item;
}

// None when there is no such template, or a script has rebuilt or destroyed the list meanwhile.
std::optional<VirtualList::View> VirtualList::Bind(int index) {
  const auto isOvertaken = [this, generation = _generation] {
    return generation != _generation || !IsUsable();
  };
  const int prefabIndex = Call<int>(_getItemPrefabIndex, index);
  if (isOvertaken() || !HasPrefab(prefabIndex)) return std::nullopt;

  std::deque<Ref<VirtualListItem>>& idle = _releasedItems[prefabIndex];
  while (!idle.empty() && !idle.front()) idle.pop_front();
  if (idle.empty()) {
    const Ref<VirtualListItem> made = CreateIdleView(prefabIndex);
    // The view is already in the idle queue, so hiding it is all that is left to do.
    if (made && isOvertaken()) made->GetSceneObject().SetActive(false);
    if (!made || isOvertaken()) return std::nullopt;
  }

  const View view{idle.front(), prefabIndex};
  idle.pop_front();
  _requested = view.item;
  view.item->index = index;
  SceneObject& object = view.item->GetSceneObject();
  object.name = std::to_string(index);
  object.SetActive(true);
  const bool isRequested = view.item && !isOvertaken();
  if (isRequested) Call(_onRequestItem, view.item);
  _requested = nullptr;
  if (!isOvertaken()) return view;
  // The script hears of a release only if it was also told of the request.
  Retire(view, isRequested);
  return std::nullopt;
}

void VirtualList::Retire(const View& view, bool tellScript) {
  if (!view.item || _tornDown) return;
  // Queued before the callback, so that a teardown started by the script still finds the view.
  _releasedItems[view.prefabIndex].push_back(view.item);
  if (tellScript) Call(_onReleaseItem, view.item);
  if (view.item) view.item->GetSceneObject().SetActive(false);
}

void VirtualList::RetireAll() {
  // No callback can bind a view again while it is still being released.
  const ScopeExit done([this, wasBusy = std::exchange(_busy, true)] { _busy = wasBusy; });
  _retiring.insert(_retiring.end(), _items.begin(), _items.end());
  _items.clear();
  while (!_retiring.empty()) {
    const View view = std::move(_retiring.front());
    // Taken off first, so that a nested `RetireAll` does not release the same view twice.
    _retiring.pop_front();
    Retire(view);
  }
}

void VirtualList::DestroyViews() {
  std::vector<Ref<VirtualListItem>> views = GetRequestedItems();
  views.push_back(std::exchange(_requested, nullptr));
  for (const View& view : std::exchange(_retiring, {})) views.push_back(view.item);
  for (const auto& idle : std::exchange(_releasedItems, {}))
    views.insert(views.end(), idle.begin(), idle.end());
  _items.clear();
  for (const Ref<VirtualListItem>& item : views) {
    // Tested just before its call, since an earlier callback may have destroyed this item.
    if (item) Call(_onDestroyItem, item);
  }
}

}  // namespace DODuzuvozav
