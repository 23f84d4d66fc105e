/*
 * Implements the page moves that need more than a plain call to the pager, and relays the pager's
 * events to two script functions. OnWake connects the events; start and end of a move share one
 * function, told apart by true and false.
 */
#include "game/scrolling/scroll_snap_helper.h"

#include "engine/core/console.h"
#include "engine/ui/controls/scroll_view.h"
#include "framework/script_host/lua_function_helper.h"

namespace Game {

// Asking for the current page moves nothing and calls `onPageNotChange`, if given, at once.
void ScrollSnapHelper::ChangePage(int page, const std::function<void()>& onPageNotChange) {
  if (page != GetCurrentPage()) {
    ForceChangePage(page);
  } else if (onPageNotChange) {
    onPageNotChange();
  }
}

void ScrollSnapHelper::ChangePageDirectly(int page) {
  // With three pages, only 0 to 2 pass, and with none every page is refused.
  if (page == GetCurrentPage() || page < 0 || page >= GetPageCount()) return;
  UIRect& content = *Scroll().content;
  // Movement is halted before the content is placed, so that scrolling does not carry it off
  // again.
  Scroll().StopMovement();
  content.SetLocalPosition(Snap().GetPositionForPage(page, content.LocalPosition()));
  Snap().SetCurrentPage(page);
}

void ScrollSnapHelper::AddChildAt(SceneObject& page, int index, bool keepWorldPosition) {
  Scroll().SetHorizontalNormalizedPosition(0);
  page.GetTransform().SetParent(&Snap().Container(), keepWorldPosition);
  // The index is set before the refresh, so the pager rebuilds with the page already in its final
  // place.
  page.GetTransform().SetSiblingIndex(index);
  RefreshScrollSnap();
}

void ScrollSnapHelper::MoveChildToIndex(SceneObject& page, int index) {
  // Without this test, a foreign object would be reordered among its own siblings instead.
  if (page.GetTransform().Parent() != &Snap().Container()) {
    return Console::Error(
        "In function 'MoveChildToIndex': the game object given by user isn't one child of this "
        "scroll snap!");
  }
  page.GetTransform().SetSiblingIndex(index);
}

void ScrollSnapHelper::OnSelectionPageChanged(int page) {
  LuaFunctionHelper::Call(_onPageChanged, page);
}

void ScrollSnapHelper::OnSelectionChangeStart() {
  LuaFunctionHelper::Call(_onTransitionChanged, true);
}

void ScrollSnapHelper::OnSelectionChangeEnd(int) {
  LuaFunctionHelper::Call(_onTransitionChanged, false);
}

void ScrollSnapHelper::OnWake() {
  // These listeners are not removed here, so each checks `self` before using it.
  const Ref self(this);
  Snap().onSelectionPageChanged->Add([self](int page) {
    if (self) self->OnSelectionPageChanged(page);
  });
  Snap().onSelectionChangeStart->Add([self] {
    if (self) self->OnSelectionChangeStart();
  });
  Snap().onSelectionChangeEnd->Add([self](int page) {
    if (self) self->OnSelectionChangeEnd(page);
  });
}

void ScrollSnapHelper::OnDispose() {
  Behaviour::OnDispose();
  _onTransitionChanged = _onPageChanged = {};
}

}  // namespace Game
