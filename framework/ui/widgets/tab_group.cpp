/*
 * Keeps the selected index in the group and passes it to the buttons, whose clicks come back as
 * Select calls. OnWake has to run before clicks can work, since it hands each button its group and
 * index. Select stores the index, tells the buttons in order and then calls the script.
 */
#include "framework/ui/widgets/tab_group.h"

#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

void TabButton::Initialize(TabGroup& tabGroup, int index) {
  _tabGroup = &tabGroup;
  _index = index;
  if (!_button) return;
  _button->onClick->Add([self = Ref(this)] {
    if (self) self->OnClick();
  });
}

void TabButton::OnSelected(bool value) {
  if (value != std::exchange(_isSelected, value) && _button) _button->SetInteractable(!value);
}

void TabButton::OnClick() {
  if (_tabGroup) _tabGroup->Select(_index);
}

void TabButton::OnBuried() { _tabGroup = nullptr; }

void SwapTabButton::OnSelected(bool value) {
  // Has to come before the base call, which overwrites the flag compared here.
  if (value == IsSelected()) return;
  TabButton::OnSelected(value);
  ShowLook();
}

void SwapTabButton::ShowLook() {
  if (_normalTarget) _normalTarget->SetActive(!IsSelected());
  if (_selectedTarget) _selectedTarget->SetActive(IsSelected());
}

void TabGroup::Select(int index) {
  if (!HasTab(index)) index = NoTab;
  // Stored before any button is told, so a nested Select is compared with the new index. Selecting
  // the same tab again calls nobody.
  if (index == std::exchange(_selectedIndex, index)) return;
  for (int tab = 0; tab < ButtonCount(); ++tab) {
    if (_buttons[tab]) _buttons[tab]->OnSelected(tab == index);
    // A look that came to life has selected another tab, and that call has done the rest.
    if (_selectedIndex != index) return;
  }
  LuaFunctionHelper::Call(LuaFunctionRef(_onChanged), index);
}

void TabGroup::OnWake() {
  for (int tab = 0; tab < ButtonCount(); ++tab) {
    if (_buttons[tab]) _buttons[tab]->Initialize(*this, tab);
  }
  _selectedIndex = NoTab;
}

void TabGroup::OnDispose() {
  LuaFunctionHelper::Dispose(std::exchange(_onChanged, {}));
  Behaviour::OnDispose();
}

}  // namespace DODuzuvozav
