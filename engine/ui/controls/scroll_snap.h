// Makes the scroll view beside it a horizontal pager. The pages are the children of the view's
// content, each as large as the view, and a drag always comes to rest on one of them.
#pragma once

#include <vector>

#include "engine/ui/controls/scroll_view.h"

namespace Engine {

class ScrollSnap final : public UIBehaviour, public IBeginDragHandler, public IEndDragHandler {
 public:
  // Both raise an error when there is no scroll view with content.
  ScrollView& GetScrollView() const;
  UIRect& Container() const { return *GetScrollView().content; }

  const std::vector<Ref<SceneObject>>& ChildObjects() const { return _pages; }
  int PageCount() const { return static_cast<int>(_pages.size()); }

  // From 0. Setting it moves nothing, and ends a move that is under way.
  int CurrentPage() const { return _currentPage; }
  void SetCurrentPage(int page);

  // From the start of a drag or a move until it has come to rest.
  bool IsMoveStarted() const { return _isMoveStarted; }
  bool IsSettled() const { return !_isMoveStarted; }

  // These glide there; a page that does not exist is ignored.
  void GoToScreen(int page);
  void NextScreen() { GoToScreen(_currentPage + 1); }
  void PreviousScreen() { GoToScreen(_currentPage - 1); }

  // Between pages and the container's local position, of which only x is read or changed.
  int GetPageForPosition(Vector3 position) const;
  Vector3 GetPositionForPage(int page, Vector3 position = {}) const;

  void AddChild(SceneObject& page, bool keepWorldPlacement);
  // Takes the page out of the container and gives it; none for a page that does not exist.
  Ref<SceneObject> RemoveChild(int index);
  // Reads the pages anew, spreads them out, updates which are active and shows the current one.
  void Refresh();

  void OnBeginDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  int startingScreen = 0;
  // The distance between pages, in widths of the view.
  float pageStep = 1;
  // How quickly, per second, it closes in on a page.
  float transitionSpeed = 10;
  // A drag that ends faster than this, in units a second, turns the page however short it was.
  float swipeVelocityThreshold = 300;
  // When set, pages that are well outside it are deactivated.
  Ref<UIRect> maskArea;

  const Ref<UIEvent<>> onSelectionChangeStart = Make<UIEvent<>>();
  const Ref<UIEvent<int>> onSelectionPageChanged = Make<UIEvent<int>>();
  const Ref<UIEvent<int>> onSelectionChangeEnd = Make<UIEvent<int>>();

 private:
  float Stride() const;
  int Nearest(int page) const;
  void ReadPages();
  void ChangePage(int page);
  void StartMove();
  void EndMove();
  void UpdateVisible();

  void OnWake() override;
  void OnStart() override { Refresh(); }
  void OnLateFrame() override;
  void OnDispose() override;

  std::vector<Ref<SceneObject>> _pages;
  int _currentPage = 0;
  bool _isMoveStarted = false;
  // What the pages were spread out for; zero until they have been.
  Vector2 _viewSize{};
};

}  // namespace Engine
