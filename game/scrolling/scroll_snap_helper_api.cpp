/*
 * Registers the pager helper with the script module, giving scripts its page queries, moves, child
 * handling and callback registration.
 */
#include "engine/reflect/module.h"
#include "engine/ui/controls/scroll_view.h"
#include "game/scrolling/scroll_snap_helper.h"

namespace Game {

// Has to keep this name and signature, because the class befriends exactly this function and the
// two fields below are private.
void DeclareScrollSnapHelper(Module& module) {
  using T = ScrollSnapHelper;
  // IsPageMoveStarted is read as a property, while IsSettled is called as a method.
  // ChangePageDirectly is virtual, so the call through its member pointer still reaches a
  // subclass's override.
  module.Class<T, Behaviour>("ScrollSnapHelper")
      .Field<&T::_scrollSnap>("_scrollSnap")
      .Field<&T::_scrollRect>("_scrollRect")
      .Property<&T::IsPageMoveStarted>("IsPageMoveStarted")
      .Method<&T::RegOnPageChanged>("RegOnPageChanged")
      .Method<&T::RegOnTransitionChanged>("RegOnTransitionChanged")
      .Method<&T::IsSettled>("IsSettled")
      .Method<&T::GetCurrentPage>("GetCurrentPage")
      .Method<&T::GetPageCount>("GetPageCount")
      .Method<&T::GetChildObjects>("GetChildObjects")
      .Method<&T::NextScreen>("NextScreen")
      .Method<&T::PreviousScreen>("PreviousScreen")
      .Method<&T::ChangePage>("ChangePage")
      .Method<&T::ForceChangePage>("ForceChangePage")
      .Method<&T::ChangePageDirectly>("ChangePageDirectly")
      .Method<&T::GetPageForPosition>("GetPageForPosition")
      .Method<&T::GetPositionForPage>("GetPositionForPage")
      .Method<&T::AddChild>("AddChild")
      .Method<&T::AddChildAt>("AddChildAt")
      .Method<&T::MoveChildToIndex>("MoveChildToIndex")
      .Method<&T::RemoveChild>("RemoveChild")
      .Method<&T::RefreshScrollSnap>("RefreshScrollSnap");
}

}  // namespace Game
