// Makes the scroll view beside it a list of any length, with views only for the items near the
// viewport. The scripts own the data and fill each view as it is bound to an index.
//
// The content holds three spacers. Between passes "Front" measures the items before the live views,
// "InnerList" the live views, which are its children, and "Behind" the items after them.
//
// A callback may rebuild, extend or destroy the list. An error from one stops the list until the
// next `Rebuild`.
#pragma once

#include <deque>
#include <optional>
#include <set>
#include <vector>

#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/layout/layout_group.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/ui/scrolling/virtual_list_item.h"

namespace DODuzuvozav {

class VirtualList final : public Behaviour {
 public:
  // Each index has a recorded size, so a count beyond this raises an error.
  static constexpr int MaxItemCount = 10'000'000;

  Ref<ScrollView> ScrollRect() const { return GetComponent<ScrollView>(); }
  int ItemCount() const { return _itemCount; }

  // ---- Before the list is initialised. Only the release callback is optional. ----
  void RegOnInitializeItem(LuaFunctionRef function) { _onInitializeItem = std::move(function); }
  void RegOnRequestItem(LuaFunctionRef function) { _onRequestItem = std::move(function); }
  void RegOnReleaseItem(LuaFunctionRef function) { _onReleaseItem = std::move(function); }
  void RegOnDestroyItem(LuaFunctionRef function) { _onDestroyItem = std::move(function); }
  // Required with several templates, and ignored with one.
  void RegGetItemPrefabIndex(LuaFunctionRef function);
  void SetItemPrefabs(std::optional<std::vector<Ref<SceneObject>>> prefabs);
  const std::vector<Ref<SceneObject>>& GetItemPrefabs() const { return _itemPrefabs; }
  // Otherwise the first frame with any items does it.
  void InitializeManually();

  // ---- The data ----
  // Releases every view, forgets the sizes and scrolls to the start.
  void Rebuild(int count);
  void ClearList() { Rebuild(0); }
  void AddItems(int count);
  // While it is changing, the index's view is measured in every frame.
  void NotifyItemSizeChanging(int index, bool changing);
  void NotifyItemSizeChanged(int index);

  // Fills the viewport now.
  void ForceUpdateList();
  void ForceRebuildLayout();
  // The live views, in order.
  std::vector<Ref<VirtualListItem>> GetRequestedItems() const;

  // The least seconds between two passes, each of which adds one view. 0 fills the viewport at
  // once.
  float requestInterval = 0.015f;
  // As in a chat: the list opens at its end, and grows away from it.
  bool allowReverseRequest = false;

 private:
  friend void DeclareScrollers(Module& module);

  // Its one logger, for each of its files.
  static inline constinit ClassLogger s_logger{"VirtualList"};

  enum class End { Front, Behind };

  struct View {
    Ref<VirtualListItem> item;
    int prefabIndex = 0;
  };

  struct Spacer {
    Ref<LayoutElement> element;
    // In a long list, sums of floats would drift by whole items.
    double size = 0;
  };

  // As `_previousPosition`, it forces the next pass.
  static constexpr int Rebuilding = -10000;

  // ---- virtual_list.cpp: its life ----
  bool CanInitialize();
  void Initialize();
  void CreateSpacers(LayoutGroup& group);
  void Stop(std::string_view reason);
  void TearDown();
  void OnLateFrame() override;
  void OnRectSizeChanged() override { _listSizeChanged = true; }
  void OnDestroy() override { TearDown(); }
  void OnDispose() override;

  // ---- virtual_list_passes.cpp: which indices have views ----
  bool IsUsable() const;
  float ViewSize() const { return _scrollRect->ViewRect().Size()[_axis]; }
  double TotalSize() const;
  float ScrollValue() const;
  void UpdateList(bool fill);
  bool RequestStep(float scrollValue);
  bool PlaceFirstView(float scrollValue);
  std::pair<int, double> FindFirstPlace(float scrollValue) const;
  bool Extend(End end, double oppositeGap);
  void ReleaseOne(End end);
  void ApplySize(int index);
  void Resize(Spacer& spacer, double size);
  void AdjustPivot();

  // ---- virtual_list_views.cpp: the views and the callbacks ----
  template <class Result = void, class Argument>
  Result Call(const LuaFunctionRef& callback, const Argument& argument);
  float Measure(VirtualListItem& item) const;
  bool HasPrefab(int prefabIndex);
  Ref<VirtualListItem> CreateIdleView(int prefabIndex);
  std::optional<View> Bind(int index);
  void Retire(const View& view, bool tellScript = true);
  void RetireAll();
  void DestroyViews();

  std::vector<Ref<SceneObject>> _itemPrefabs{nullptr};
  int _itemCount = 0;
  // The live views, of consecutive indices from `_firstIndex` on.
  std::deque<View> _items;
  int _firstIndex = 0;
  // Neither live nor idle: the view that is being bound, and those about to be released.
  Ref<VirtualListItem> _requested;
  std::deque<View> _retiring;
  // For each template, the oldest first.
  std::vector<std::deque<Ref<VirtualListItem>>> _releasedItems;
  // Along the axis, with the spacing.
  std::vector<float> _itemSizes;
  float _itemDefaultSize = 0;
  std::set<int> _sizeChangingItems;

  Ref<ScrollView> _scrollRect;
  int _axis = AxisY;
  float _spacing = 0;
  Padding _padding;
  Spacer _front;
  Spacer _list;
  Spacer _behind;

  LuaFunctionRef _onInitializeItem;
  LuaFunctionRef _onRequestItem;
  LuaFunctionRef _onReleaseItem;
  LuaFunctionRef _onDestroyItem;
  LuaFunctionRef _getItemPrefabIndex;

  // The scroll position of the last pass, in steps of which the whole range has `_scrollPrecision`.
  int _previousPosition = Rebuilding;
  int _scrollPrecision = 1000;
  double _previousRequestTime = 0;
  // Counts the rebuilds and the destruction: what was under way before one of them is given up.
  unsigned _generation = 0;

  bool _initialized = false;
  // Inside the initialisation or a pass, neither of which a callback can start again.
  bool _busy = false;
  bool _tornDown = false;
  bool _error = false;
  bool _itemSizeChanged = false;
  bool _listSizeChanged = false;
  bool _layoutSizeChanged = false;
};

}  // namespace DODuzuvozav
