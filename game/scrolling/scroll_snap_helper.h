// Offers a pager to the scripts: its pages, its moves and two callbacks. Pages count from 0.
#pragma once

#include <functional>
#include <vector>

#include "engine/script/lua_ref.h"
#include "engine/ui/controls/scroll_snap.h"
#include "game/game_module.h"

namespace Game {

class ScrollSnapHelper : public Behaviour {
 public:
  // Called with the new page.
  void RegOnPageChanged(LuaFunctionRef function) { _onPageChanged = std::move(function); }
  // Called with true as a move starts, and with false as it ends.
  void RegOnTransitionChanged(LuaFunctionRef function) {
    _onTransitionChanged = std::move(function);
  }

  bool IsPageMoveStarted() const { return Snap().IsMoveStarted(); }
  bool IsSettled() const { return Snap().IsSettled(); }
  int GetCurrentPage() const { return Snap().CurrentPage(); }
  int GetPageCount() const { return Snap().PageCount(); }
  const std::vector<Ref<SceneObject>>& GetChildObjects() const { return Snap().ChildObjects(); }
  int GetPageForPosition(Vector3 position) const { return Snap().GetPageForPosition(position); }
  Vector3 GetPositionForPage(int page) const { return Snap().GetPositionForPage(page); }

  // A page that does not exist is ignored.
  void NextScreen() { Snap().NextScreen(); }
  void PreviousScreen() { Snap().PreviousScreen(); }
  void ChangePage(int page, const std::function<void()>& onPageNotChange);
  void ForceChangePage(int page) { Snap().GoToScreen(page); }
  // Without gliding.
  virtual void ChangePageDirectly(int page);

  void AddChild(SceneObject& page, bool keepWorldPosition) {
    Snap().AddChild(page, keepWorldPosition);
  }
  void AddChildAt(SceneObject& page, int index, bool keepWorldPosition);
  // Shows only after the next refresh.
  void MoveChildToIndex(SceneObject& page, int index);
  Ref<SceneObject> RemoveChild(int index) { return Snap().RemoveChild(index); }
  void RefreshScrollSnap() { Snap().Refresh(); }

 protected:
  virtual void OnSelectionPageChanged(int page);
  virtual void OnSelectionChangeStart();
  virtual void OnSelectionChangeEnd(int page);

  void OnWake() override;
  void OnDispose() override;

 private:
  friend void DeclareScrollSnapHelper(Module& module);

  ScrollSnap& Snap() const { return *(_scrollSnap ? _scrollSnap : GetComponent<ScrollSnap>()); }
  ScrollView& Scroll() const { return _scrollRect ? *_scrollRect : Snap().GetScrollView(); }

  // Without them, those beside this component serve.
  Ref<ScrollSnap> _scrollSnap;
  Ref<ScrollView> _scrollRect;
  LuaFunctionRef _onTransitionChanged;
  LuaFunctionRef _onPageChanged;
};

}  // namespace Game
