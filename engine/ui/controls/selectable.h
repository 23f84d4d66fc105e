// A control that can be pressed and selected, and shows its state by tinting a graphic.
#pragma once

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Also enabled, and allowed by the canvas groups above it.
  bool IsInteractable() const;

  // A pointer went down on it and is still over it.
  bool IsPressed() const { return IsInteractable() && _isDown && _pointersInside > 0; }
  SelectionState CurrentSelectionState() const;
  void RefreshLook();

  void OnPointerEnter(PointerEvent& event) override;
  void OnPointerExit(PointerEvent& event) override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnSelectionChanged(bool selected) override;

  // When there is none as it wakes, the graphic beside it.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

 protected:
  Selectable() = default;

  // Whether the event is one that the control should act on.
  bool Accepts(const PointerEvent& event) const;

  void OnWake() override;
  void OnEnable() override { RefreshLook(); }
  void OnDisable() override;

 private:
  bool _interactable = true;
  bool _isDown = false;
  bool _isSelected = false;
  int _pointersInside = 0;
};

}  // namespace Engine
