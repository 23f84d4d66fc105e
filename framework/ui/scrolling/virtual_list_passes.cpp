#include <algorithm>
#include <cmath>

#include "engine/core/scope_exit.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/ui/scrolling/virtual_list.h"

namespace DODuzuvozav {

namespace {

// Items without a size would never fill the viewport. Later passes go on from there.
constexpr int MaxStepsPerPass = 500;
// In default sizes: how far beyond the viewport the views reach.
constexpr double Margin = 2;
// A scroll view that is put at its end reads back a rounding error short of it.
constexpr float AtEnd = 1 - 1e-6f;

}  // namespace

bool VirtualList::IsUsable() const {
  return _initialized && _scrollRect && _scrollRect->content && _list.element;
}

double VirtualList::TotalSize() const {
  return _front.size + _list.size + _behind.size + _padding.Total(_axis);
}

// From 0 at the list's start to 1 at its end.
float VirtualList::ScrollValue() const {
  if (_axis == AxisX) return Clamp01(_scrollRect->HorizontalNormalizedPosition());
  if (_scrollRect->content->Size().y <= ViewSize()) return 0;
  return Clamp01(1 - _scrollRect->VerticalNormalizedPosition());
}

void VirtualList::UpdateList(bool fill) {
  if (!IsUsable() || _busy) return;
  const float value = ScrollValue();
  const int position = static_cast<int>(std::nearbyint(double(value) * _scrollPrecision));
  if (_itemCount <= 0 || (position == _previousPosition && !_itemSizeChanged)) return;

  _busy = true;
  const ScopeExit done([this] { _busy = false; });
  _itemSizeChanged = false;
  const unsigned generation = _generation;
  bool added = true;
  for (int steps = fill ? MaxStepsPerPass : 1; added && steps > 0; --steps) {
    added = RequestStep(value);
    if (generation != _generation || !IsUsable()) return;
  }
  _previousPosition = added ? Rebuilding : position;
}

// Adds at most one view and releases at most one, unless the viewport has left them all. Tells
// whether it added one.
bool VirtualList::RequestStep(float scrollValue) {
  if (_items.empty()) return PlaceFirstView(scrollValue);

  // How far the views reach beyond where they are needed.
  double frontGap = -_front.size;
  double behindGap = -_behind.size;
  const double view = ViewSize();
  if (view < TotalSize()) {
    const double offset = (TotalSize() - view) * scrollValue;
    const double start = _padding.Before(_axis) + _front.size;
    const double end = start + _list.size;
    // Views at an end of the list are the right ones even when only its padding is in sight.
    const bool hasFirst = _firstIndex == 0;
    const bool hasLast = _firstIndex + std::ssize(_items) == _itemCount;
    if ((start > offset + view && !hasFirst) || (end < offset && !hasLast)) {
      const unsigned generation = _generation;
      Resize(_behind, _behind.size + _list.size);
      Resize(_list, 0);
      RetireAll();
      return generation == _generation && IsUsable() && PlaceFirstView(scrollValue);
    }
    frontGap = offset - start - Margin * _itemDefaultSize;
    behindGap = end - offset - view - Margin * _itemDefaultSize;
  }

  if (frontGap < 0 && _firstIndex > 0) return Extend(End::Front, behindGap);
  if (behindGap < 0 && _firstIndex + std::ssize(_items) < _itemCount)
    return Extend(End::Behind, frontGap);
  return false;
}

bool VirtualList::PlaceFirstView(float scrollValue) {
  const auto [index, before] = FindFirstPlace(scrollValue);
  const std::optional<View> view = Bind(index);
  if (!view) return false;

  // Only now, since the callback may have added items.
  const double all = _front.size + _behind.size;
  Resize(_front, before);
  Resize(_list, _itemSizes[index]);
  Resize(_behind, all - before - _itemSizes[index]);
  _firstIndex = index;
  _items.push_back(*view);
  ApplySize(index);
  return true;
}

// The index at the viewport's start, and the size of all before it. No view is live.
std::pair<int, double> VirtualList::FindFirstPlace(float scrollValue) const {
  const int last = _itemCount - 1;
  const double all = _front.size + _behind.size;
  if (scrollValue == 0) return {0, 0};
  if (scrollValue >= AtEnd && allowReverseRequest) return {last, all - _itemSizes[last]};
  if (const float stale = _list.element->Asked(_axis).preferred; stale != 0) {
    s_logger->Warn(LogValues("List is not empty:", fmt::format("{:.4f}", stale)));
  }
  if (ViewSize() >= TotalSize()) return {0, 0};

  // Where the viewport begins, from the start of the content.
  const double position = (TotalSize() - ViewSize()) * scrollValue;
  const double padding = _padding.Before(_axis);
  if (scrollValue <= 0.5f) {
    int index = 0;
    double before = 0;
    while (index < last && position > padding + before + _itemSizes[index])
      before += _itemSizes[index++];
    return {index, before};
  }
  // From the back the padding is left out, so the view found may begin a little inside the
  // viewport; the next steps fill the space before it. It never begins beyond the viewport's end,
  // which a padding larger than the viewport would otherwise allow, and the view would be released
  // again.
  const double limit = std::min(position, position + ViewSize() - padding);
  int index = last;
  double before = all - _itemSizes[last];
  while (index > 0 && before > limit) before -= _itemSizes[--index];
  return {index, before};
}

bool VirtualList::Extend(End end, double oppositeGap) {
  const bool atFront = end == End::Front;
  const int index = atFront ? _firstIndex - 1 : _firstIndex + static_cast<int>(_items.size());
  const std::optional<View> view = Bind(index);
  if (!view) return false;

  if (atFront) {
    _firstIndex = index;
    _items.push_front(*view);
  } else {
    _items.push_back(*view);
  }
  if (view->item) view->item->GetTransform().SetSiblingIndex(atFront ? 0 : -1);
  Spacer& spacer = atFront ? _front : _behind;
  Resize(spacer, spacer.size - _itemSizes[index]);
  Resize(_list, _list.size + _itemSizes[index]);
  ApplySize(index);

  const int opposite = atFront ? _firstIndex + static_cast<int>(_items.size()) - 1 : _firstIndex;
  if (oppositeGap > _itemSizes[opposite]) ReleaseOne(atFront ? End::Behind : End::Front);
  return true;
}

void VirtualList::ReleaseOne(End end) {
  const bool atFront = end == End::Front;
  const View view = atFront ? _items.front() : _items.back();
  atFront ? _items.pop_front() : _items.pop_back();
  const float size = _itemSizes[atFront ? _firstIndex++ : _firstIndex + _items.size()];
  Spacer& spacer = atFront ? _front : _behind;
  Resize(spacer, spacer.size + size);
  Resize(_list, _list.size - size);
  Retire(view);
}

// Measures the live view of that index, and records what it finds.
void VirtualList::ApplySize(int index) {
  const Ref<VirtualListItem>& item = _items[index - _firstIndex].item;
  if (!item) return;
  const float size = Measure(*item);
  if (size == _itemSizes[index]) return;
  Resize(_list, _list.size + size - std::exchange(_itemSizes[index], size));
  _itemSizeChanged = true;
  _previousPosition = Rebuilding;
}

void VirtualList::Resize(Spacer& spacer, double size) {
  spacer.size = std::max(size, 0.0);
  _layoutSizeChanged = true;
  if (!spacer.element) return;
  const auto length = static_cast<float>(spacer.size);
  _axis == AxisY ? spacer.element->SetPreferredHeight(length)
                 : spacer.element->SetPreferredWidth(length);
  // A group that does not control its children's sizes goes by this one.
  UIRect& rect = spacer.element->GetUIRect();
  Vector2 delta = rect.SizeDelta();
  delta[_axis] = length;
  rect.SetSizeDelta(delta);
}

// The content grows away from its pivot: from the list's end once it overflows, else from its
// start.
void VirtualList::AdjustPivot() {
  UIRect& content = *_scrollRect->content;
  const bool overflows = TotalSize() > ViewSize();
  Vector2 pivot = content.Pivot();
  pivot[_axis] = overflows == (_axis == AxisX) ? 1 : 0;
  if (pivot == content.Pivot()) return;

  // A new pivot would move the content by its own size.
  const Vector2 shift = (pivot - content.Pivot()) * content.Size() * Vector2(content.LocalScale());
  const Vector3 place = content.LocalPosition() + Vector3(shift, 0);
  content.SetPivot(pivot);
  content.SetLocalPosition(place);
}

}  // namespace DODuzuvozav
