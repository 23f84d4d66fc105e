/*
 * Runs the life of the list, from the checks and the building of the spacers to the pass in each
 * late frame and the final teardown. A count set before initialisation is only recorded; Rebuild
 * then turns it into sizes and spacers. Items without a measured size count with that of a sample
 * view, so the scroll range covers the whole list from the start. Since callbacks may destroy or
 * rebuild the list, state is put in order before they run and checked again after.
 */
#include "framework/ui/scrolling/virtual_list.h"

#include "engine/core/scope_exit.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {

namespace {

constexpr int LeastPrecision = 1000;

// Takes 64 bits so that the sum in AddItems can be tested before it is narrowed. Callers assign
// only the result, so a refused count leaves the old one in place.
int CheckedCount(std::int64_t count) {
  if (count > VirtualList::MaxItemCount) {
    Raise(ErrorKind::OutOfRange, "a list has at most {} items", VirtualList::MaxItemCount);
  }
  return static_cast<int>(count);
}

Ref<LayoutGroup> GroupOf(const Ref<ScrollView>& scroll) {
  if (!scroll || !scroll->content) return nullptr;
  const Ref<LayoutGroup> column = scroll->content->GetComponent<VerticalLayoutGroup>();
  return column ? column : scroll->content->GetComponent<LayoutGroup>();
}

}  // namespace

void VirtualList::RegGetItemPrefabIndex(LuaFunctionRef function) {
  // Judged by the templates present at the time of the call, so they must be set first.
  if (_itemPrefabs.size() > 1) _getItemPrefabIndex = std::move(function);
}

void VirtualList::SetItemPrefabs(std::optional<std::vector<Ref<SceneObject>>> prefabs) {
  // Initialize makes one pool of released views for each template, and a later change would put
  // the two out of step.
  if (_initialized || _busy)
    return s_logger->Error("Call SetItemPrefabs is not allowed After Initialize.");
  if (!prefabs) return s_logger->Error("ItemPrefabs cannot be null.");
  _itemPrefabs = std::move(*prefabs);
}

void VirtualList::InitializeManually() {
  if (_initialized || _busy || _tornDown || !CanInitialize()) return;
  Initialize();
  // Applies the count gathered before there was anything to lay out.
  Rebuild(_itemCount);
}

void VirtualList::Rebuild(int count) {
  _itemCount = CheckedCount(std::max(count, 0));
  // Two steps for each item, but at least 1000: 100 items give 1000 and 3000 give 6000.
  _scrollPrecision = std::max(2 * _itemCount, LeastPrecision);
  if (!_initialized) return;

  // The list is in order before the first release callback sees it.
  _itemSizes.assign(_itemCount, _itemDefaultSize);
  Resize(_front, 0);
  Resize(_list, 0);
  // With no live views, everything lies behind: 100 items of 50 make 5000.
  Resize(_behind, double(_itemDefaultSize) * _itemCount);
  ++_generation;
  RetireAll();
  // A release callback may have destroyed the list.
  if (!IsUsable()) return;

  _error = false;
  _previousPosition = Rebuilding;
  // The content needs its new size before a normalised position means anything.
  ForceRebuildLayout();
  if (_axis == AxisY) {
    // Vertically 1 is the start and 0 the end; horizontally it is the other way round.
    _scrollRect->SetVerticalNormalizedPosition(allowReverseRequest ? 0 : 1);
  } else {
    _scrollRect->SetHorizontalNormalizedPosition(allowReverseRequest ? 1 : 0);
  }
}

void VirtualList::AddItems(int count) {
  count = std::max(count, 0);
  _itemCount = CheckedCount(std::int64_t(_itemCount) + count);
  if (!_initialized) return;
  _itemSizes.resize(_itemCount, _itemDefaultSize);
  // New items count at the default size, while sizes already measured are kept.
  Resize(_behind, _behind.size + double(_itemDefaultSize) * count);
  _previousPosition = Rebuilding;
}

void VirtualList::NotifyItemSizeChanging(int index, bool changing) {
  if (index < 0 || index >= _itemCount) return;
  if (changing) {
    _sizeChangingItems.insert(index);
  } else {
    _sizeChangingItems.erase(index);
  }
}

void VirtualList::NotifyItemSizeChanged(int index) {
  // Only live views can be measured: with a first index of 10 and five views, that is 10 to 14.
  if (index >= _firstIndex && index - _firstIndex < std::ssize(_items)) ApplySize(index);
}

void VirtualList::ForceUpdateList() {
  InitializeManually();
  UpdateList(true);
}

void VirtualList::ForceRebuildLayout() {
  const Ref<ScrollView> scroll = ScrollRect();
  if (scroll && scroll->content) Layout::Rebuild(*scroll->content);
}

std::vector<Ref<VirtualListItem>> VirtualList::GetRequestedItems() const {
  std::vector<Ref<VirtualListItem>> items;
  for (const View& view : _items) items.push_back(view.item);
  return items;
}

bool VirtualList::CanInitialize() {
  const std::pair<bool, std::string_view> needs[] = {
      {bool(_onInitializeItem), "Must call RegOnInitializeItem."},
      {bool(_onRequestItem), "Must call RegOnRequestItem."},
      {bool(_onDestroyItem), "Must call RegOnDestroyItem."},
      {_getItemPrefabIndex || _itemPrefabs.size() < 2, "Must call RegGetItemPrefabIndex."},
      {bool(GroupOf(ScrollRect())),
       "The list needs a ScrollView whose content has a layout group."}};
  for (const auto& [isMet, complaint] : needs) {
    if (isMet) continue;
    // Only the first unmet need is logged. Stopping also keeps OnLateFrame from trying again in
    // each frame; an explicit InitializeManually still does.
    Stop(complaint);
    return false;
  }
  return HasPrefab(0);
}

void VirtualList::Initialize() {
  _busy = true;
  // Clears the flag on the early return as well.
  const ScopeExit done([this] { _busy = false; });
  _scrollRect = ScrollRect();
  LayoutGroup& group = *GroupOf(_scrollRect);
  _axis = dynamic_cast<VerticalLayoutGroup*>(&group) ? AxisY : AxisX;
  _padding = group.GetPadding();
  _spacing = group.Spacing();
  CreateSpacers(group);
  // The recorded sizes already contain the spacing, which the inner list now applies between the
  // views. A gap between the spacers would come on top of it.
  group.SetSpacing(0);

  _releasedItems.resize(_itemPrefabs.size());
  const Ref<VirtualListItem> sample = CreateIdleView(0);
  // Creating the sample can run a callback that destroys the list, hence this test and the one at
  // the end.
  if (_tornDown) return;
  if (sample) {
    _itemDefaultSize = Measure(*sample);
    sample->GetSceneObject().SetActive(false);
  }
  _initialized = !_tornDown;
}

void VirtualList::CreateSpacers(LayoutGroup& group) {
  const int across = 1 - _axis;
  Vector2 size{};
  // Only the side across the axis is set; along it a spacer starts at 0. A vertical list with a
  // viewport 400 wide and 20 of padding gets spacers 380 wide.
  size[across] = _scrollRect->ViewRect().Size()[across] - _padding.Total(across);
  const auto create = [&](std::string name, Vector2 pivot) {
    const auto element =
        SceneObject::New(std::move(name), &group.GetTransform())->AddComponent<LayoutElement>();
    element->SetPreferredWidth(size.x);
    element->SetPreferredHeight(size.y);
    element->GetUIRect().SetPivot(pivot);
    element->GetUIRect().SetSizeDelta(size);
    return Spacer{element};
  };
  const bool vertical = _axis == AxisY;
  // The outer spacers have their pivots on the edge that faces the inner list, so a change of size
  // moves their far edge.
  _front = create("Front", vertical ? Vector2(0.5f, 0) : Vector2(1, 0.5f));
  _list = create("InnerList", Vector2(0.5f));
  _behind = create("Behind", vertical ? Vector2(0.5f, 1) : Vector2(0, 0.5f));

  SceneObject& innerList = _list.element->GetSceneObject();
  const Ref<LayoutGroup> inner =
      vertical ? Ref<LayoutGroup>(innerList.AddComponent<VerticalLayoutGroup>())
               : Ref<LayoutGroup>(innerList.AddComponent<HorizontalLayoutGroup>());
  // The views are children of the inner list, so it takes over the settings of the content's own
  // group.
  inner->SetSpacing(_spacing);
  inner->SetChildAlignment(group.ChildAlignment());
  inner->SetChildForceExpandWidth(group.ChildForceExpandWidth());
  inner->SetChildForceExpandHeight(group.ChildForceExpandHeight());
  inner->SetChildControlWidth(group.ChildControlWidth());
  inner->SetChildControlHeight(group.ChildControlHeight());
}

void VirtualList::Stop(std::string_view reason) {
  s_logger->Error(reason);
  _error = true;
}

void VirtualList::TearDown() {
  // Both OnDestroy and OnDispose come here, and the second call does nothing.
  if (std::exchange(_tornDown, true)) return;
  _initialized = false;
  ++_generation;
  DestroyViews();
  _itemSizes = {};
}

void VirtualList::OnLateFrame() {
  if (_error) return;
  if (_itemCount > 0) InitializeManually();
  if (!IsUsable()) return;

  if (std::exchange(_listSizeChanged, false)) _previousPosition = Rebuilding;
  for (const int index : _sizeChangingItems) NotifyItemSizeChanged(index);
  // The flag is cleared even when the list is not reversed, because the exchange is evaluated
  // first.
  if (std::exchange(_layoutSizeChanged, false) && allowReverseRequest) AdjustPivot();
  if (requestInterval <= 0 || Time::Now() - _previousRequestTime > requestInterval) {
    _previousRequestTime = Time::Now();
    // An empty list is filled at once, so that it does not appear view by view. After that a pass
    // adds one view, unless the interval is 0 or less.
    UpdateList(_items.empty() || requestInterval <= 0);
  }
}

void VirtualList::OnDispose() {
  Behaviour::OnDispose();
  // A list that was initialised by hand may never have woken.
  TearDown();
  // Dropped last, since tearing down may still call them.
  _onInitializeItem = _onRequestItem = _onReleaseItem = _onDestroyItem = _getItemPrefabIndex = {};
}

}  // namespace DODuzuvozav
