// A bar of tabs of which at most one is selected.
#pragma once

#include <vector>

#include "engine/script/lua_ref.h"
#include "engine/ui/controls/button.h"
#include "framework/kernel/framework.h"

namespace Engine {
class Module;
}

namespace DODuzuvozav {

class TabGroup;

class TabButton : public Behaviour {
 public:
  virtual void Initialize(TabGroup& tabGroup, int index);
  // The selected tab cannot be clicked.
  virtual void OnSelected(bool value);
  virtual void OnClick();

  const Ref<Button>& GetButton() const { return _button; }

 protected:
  bool IsSelected() const { return _isSelected; }

 private:
  friend void DeclareWidgets(Module& module);

  void OnBuried() override;

  Ref<Button> _button;
  Ref<TabGroup> _tabGroup;
  int _index = 0;
  bool _isSelected = false;
};

// Shows one of two objects.
class SwapTabButton final : public TabButton {
 public:
  void OnSelected(bool value) override;

 private:
  friend void DeclareWidgets(Module& module);

  void OnWake() override { ShowLook(); }
  void ShowLook();

  Ref<SceneObject> _normalTarget;
  Ref<SceneObject> _selectedTarget;
};

class TabGroup final : public Behaviour {
 public:
  static constexpr int NoTab = -1;

  // From 0; an index out of range selects none.
  void Select(int index);
  int SelectedIndex() const { return _selectedIndex; }
  // It is called with the new index.
  void OnChanged(LuaFunctionRef function) { _onChanged = std::move(function); }

  Ref<TabButton> GetButton(int index) const { return HasTab(index) ? _buttons[index] : nullptr; }
  int ButtonCount() const { return static_cast<int>(_buttons.size()); }

 private:
  friend void DeclareWidgets(Module& module);

  bool HasTab(int index) const { return index >= 0 && index < ButtonCount(); }

  void OnWake() override;
  void OnDispose() override;

  int _selectedIndex = NoTab;
  // An entry may be empty.
  std::vector<Ref<TabButton>> _buttons;
  LuaFunctionRef _onChanged;
};

}  // namespace DODuzuvozav
