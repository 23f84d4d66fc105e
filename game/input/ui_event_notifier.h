// Forwards the pointer and drag events of the graphic beside it to script functions, under guard.
// A drag stays with the pointer that last went down on the object.
#pragma once

#include <array>

#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "engine/ui/events/pointer_event.h"
#include "game/game.h"

namespace Game {

class UIEventNotifier final : public Behaviour,
                              public IInitializePotentialDragHandler,
                              public IBeginDragHandler,
                              public IEndDragHandler,
                              public IDragHandler,
                              public IPointerClickHandler,
                              public IPointerDownHandler,
                              public IPointerUpHandler {
 public:
  // The functions of the first four get (position, delta), the others (position).
  enum Kind { InitializePotentialDrag, BeginDrag, EndDrag, Drag, Click, Down, Up, KindCount };

  template <Kind Which>
  void Reg(LuaFunctionRef func) {
    _functions[Which] = std::move(func);
  }

  void OnInitializePotentialDrag(PointerEvent& eventData) override;
  void OnBeginDrag(PointerEvent& eventData) override { NotifyDrag(BeginDrag, eventData); }
  void OnEndDrag(PointerEvent& eventData) override { NotifyDrag(EndDrag, eventData); }
  void OnDrag(PointerEvent& eventData) override { NotifyDrag(Drag, eventData); }
  void OnPointerClick(PointerEvent& eventData) override { Notify(Click, eventData); }
  void OnPointerDown(PointerEvent& eventData) override { Notify(Down, eventData); }
  void OnPointerUp(PointerEvent& eventData) override { Notify(Up, eventData); }

 private:
  void OnBuried() override { _functions = {}; }

  void Notify(Kind kind, const PointerEvent& eventData) const;
  void NotifyDrag(Kind kind, const PointerEvent& eventData) const;

  std::array<LuaFunctionRef, KindCount> _functions;
  int _dragPointerID = 0;
};

}  // namespace Game
