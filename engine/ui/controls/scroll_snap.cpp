/*
 * Makes a scroll view come to rest on whole pages, laid side by side in its content. Refresh sizes
 * the pages and the container to the view and runs again whenever the view's size changes. A drag
 * or GoToScreen starts a move and picks a page; OnLateFrame then slides the container to it once
 * the drag is over, and ends the move on arrival. The start, page and end events come from
 * StartMove, ChangePage and EndMove, and listeners may destroy the object, hence the checks of
 * IsAlive.
 */
#include "engine/ui/controls/scroll_snap.h"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.h"

namespace Engine {
namespace {

constexpr float RestingDistance = 0.5f;

}  // namespace

ScrollView& ScrollSnap::GetScrollView() const {
  const auto view = GetComponent<ScrollView>();
  if (!view || !view->content) {
    Raise(ErrorKind::InvalidOperation, "'{}' has no ScrollView with content", Name());
  }
  return *view;
}

void ScrollSnap::SetCurrentPage(int page) {
  ChangePage(Nearest(page));
  if (IsAlive()) EndMove();
}

void ScrollSnap::GoToScreen(int page) {
  // A page that does not exist is ignored here, where SetCurrentPage takes the nearest one.
  if (page < 0 || page >= PageCount()) return;
  StartMove();
  // Clamped again, as a listener to the start may have removed pages.
  if (IsAlive()) ChangePage(Nearest(page));
}

int ScrollSnap::GetPageForPosition(Vector3 position) const {
  const float last = std::max(PageCount() - 1, 0);
  const float page = (GetPositionForPage(0).x - position.x) / Stride();
  // With a stride of 400, a container 900 left of the first page's position gives 2.25, so page 2.
  // The fmax turns a NaN into 0, which keeps the cast defined.
  return static_cast<int>(std::round(std::fmin(std::fmax(page, 0.f), last)));
}

Vector3 ScrollSnap::GetPositionForPage(int page, Vector3 position) const {
  const UIRect& container = Container();
  // Local less anchored position is the anchor point, from which page 2 at a stride of 400 lies
  // 800 to the left.
  position.x = container.LocalPosition().x - container.AnchoredPosition().x - page * Stride();
  return position;
}

void ScrollSnap::AddChild(SceneObject& page, bool keepWorldPlacement) {
  page.GetTransform().SetParent(&Container(), keepWorldPlacement);
  Refresh();
}

Ref<SceneObject> ScrollSnap::RemoveChild(int index) {
  if (index < 0 || index >= Container().ChildCount()) return nullptr;
  const Ref<SceneObject> page = &Container().GetChild(index).GetSceneObject();
  page->GetTransform().SetParent(nullptr);
  Refresh();
  return page;
}

void ScrollSnap::Refresh() {
  ReadPages();
  _viewSize = GetScrollView().ViewRect().Size();
  for (int index = 0; index < PageCount(); ++index) {
    UIRect& page = UIRect::Of(*_pages[index]);
    page.DriveSpan(AxisX, index * Stride(), _viewSize.x);
    page.DriveSpan(AxisY, 0, _viewSize.y);
  }
  const int current = Nearest(_currentPage);
  UIRect& container = Container();
  // With the pivot at the left edge the anchored x equals the inset, so page n rests at -n
  // strides; OnLateFrame and UpdateVisible count on that.
  container.SetPivot({0, 1});
  // One view plus a stride for each further page: three pages of 400 at a stride of 400 make 1200.
  container.DriveSpan(AxisX, -current * Stride(), _viewSize.x + Nearest(PageCount()) * Stride());
  container.DriveSpan(AxisY, 0, _viewSize.y);
  GetScrollView().StopMovement();
  // Raises the page event if the old page is gone and a nearer one took its place.
  ChangePage(current);
}

void ScrollSnap::OnBeginDrag(PointerEvent& event) {
  if (event.button == PointerButton::Left) StartMove();
}

void ScrollSnap::OnEndDrag(PointerEvent& event) {
  if (event.button != PointerButton::Left) return;
  const float speed = GetScrollView().velocity.x;
  Vector3 position = Container().LocalPosition();
  // Half a page further on, the nearest page is the next one in the swipe's direction.
  if (std::abs(speed) > swipeVelocityThreshold) position.x += std::copysign(Stride() / 2, speed);
  // Only picks the page; OnLateFrame does the sliding. At a stride of 400, letting go at -430
  // stays on page 1, but a fast swipe to the left counts as -630 and gives page 2.
  ChangePage(GetPageForPosition(position));
}

float ScrollSnap::Stride() const { return GetScrollView().ViewRect().Size().x * pageStep; }

int ScrollSnap::Nearest(int page) const { return std::max(std::min(page, PageCount() - 1), 0); }

void ScrollSnap::ReadPages() {
  _pages.clear();
  for (const auto& child : Container().Children()) _pages.emplace_back(&child->GetSceneObject());
}

void ScrollSnap::ChangePage(int page) {
  const bool changed = Assign(_currentPage, page);
  UpdateVisible();
  if (changed) onSelectionPageChanged->Invoke(page);
}

void ScrollSnap::StartMove() {
  // Raised once per move, so dragging again during a slide does not start a second one.
  if (Assign(_isMoveStarted, true)) onSelectionChangeStart->Invoke();
}

void ScrollSnap::EndMove() {
  if (Assign(_isMoveStarted, false)) onSelectionChangeEnd->Invoke(_currentPage);
}

void ScrollSnap::UpdateVisible() {
  if (!maskArea) return;
  const float shown = -Container().AnchoredPosition().x / Stride();
  // Half the mask's width in pages, and one to spare: with a mask one stride wide the reach is
  // 1.5, so at page 2 the pages 1 to 3 are active.
  const float reach = maskArea->Size().x / Stride() / 2 + 1;
  // By index, since activating a page runs its scripts.
  for (int index = 0; index < PageCount() && IsAlive(); ++index) {
    const Ref<SceneObject> page = _pages[index];
    if (page) page->SetActive(index == _currentPage || std::abs(index - shown) <= reach);
  }
}

void ScrollSnap::OnWake() {
  const auto view = GetComponent<ScrollView>();
  if (!view || !view->content) return;
  ReadPages();
  // Set directly, so the starting page raises no event.
  _currentPage = Nearest(startingScreen);
}

void ScrollSnap::OnLateFrame() {
  const auto view = GetComponent<ScrollView>();
  if (!view || !view->content) return;
  view->vertical = false;
  view->scrollSensitivity = 0;
  if (view->ViewRect().Size() != _viewSize) return Refresh();
  if (!_isMoveStarted) return;

  bool arrived = false;
  if (!view->IsDragging()) {
    view->StopMovement();
    Vector2 position = view->content->AnchoredPosition();
    const float target = -_currentPage * Stride();
    // Exponential decay depends on the time passed and not on the number of frames: two steps of
    // half the time leave the same distance as one.
    const float left = (position.x - target) * std::exp(-transitionSpeed * Time::UnscaledDelta());
    // Written as a negation so that a NaN counts as arrived, instead of keeping the move going for
    // good.
    arrived = !(std::abs(left) > RestingDistance);
    position.x = arrived ? target : target + left;
    view->content->SetAnchoredPosition(position);
  }
  UpdateVisible();
  // Comes last, when the container is on its target and the pages in view are active.
  if (arrived) EndMove();
}

void ScrollSnap::OnDispose() {
  UIBehaviour::OnDispose();
  _pages.clear();
  onSelectionChangeStart->Clear();
  onSelectionPageChanged->Clear();
  onSelectionChangeEnd->Clear();
}

}  // namespace Engine
