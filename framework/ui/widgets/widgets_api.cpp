/*
 * Describes the widgets to the reflection module, with the names under which their fields,
 * properties and methods are declared. Each widget befriends DeclareWidgets, which lets the
 * private members be named here. The strings are separate from the C++ identifiers, so renaming a
 * member in C++ does not rename it there.
 */
#include "engine/reflect/module.h"
#include "framework/ui/ui_module.h"
#include "framework/ui/widgets/button_group.h"
#include "framework/ui/widgets/size_delta_progress.h"
#include "framework/ui/widgets/tab_group.h"

namespace DODuzuvozav {

void DeclareWidgets(Module& module) {
  module.Class<TabButton, Behaviour>("TabButton")
      .Field<&TabButton::_button>("_button")
      .Method<&TabButton::GetButton>("GetButton");

  module.Class<SwapTabButton, TabButton>("SwapTabButton")
      .Field<&SwapTabButton::_normalTarget>("_normalTarget")
      .Field<&SwapTabButton::_selectedTarget>("_selectedTarget");

  module.Class<TabGroup, Behaviour>("TabGroup")
      .Field<&TabGroup::_buttons>("_buttons")
      .Property<&TabGroup::SelectedIndex>("selectedIndex")
      .Property<&TabGroup::ButtonCount>("buttonCount")
      .Method<&TabGroup::Select>("Select")
      .Method<&TabGroup::OnChanged>("OnChanged")
      .Method<&TabGroup::GetButton>("GetButton");

  // The text and the icon are declared both as fields and under read-only names; the text effect
  // and the button have only the read-only form.
  module.Class<ButtonGroup, Behaviour>("ButtonGroup")
      .Field<&ButtonGroup::_text>("_text")
      .Field<&ButtonGroup::_icon>("_icon")
      .ReadOnly<&ButtonGroup::_text>("text")
      .ReadOnly<&ButtonGroup::_icon>("icon")
      .ReadOnly<&ButtonGroup::_textEffect>("textEffect")
      .ReadOnly<&ButtonGroup::_button>("button")
      .Method<&ButtonGroup::SetGreyStatus>("SetGreyStatus")
      .Method<&ButtonGroup::SetGreyMaterial>("SetGreyMaterial");

  using Bar = SizeDeltaProgress;
  module.Enum<Bar::Axis>("ProgressAxis")
      .Hidden()
      .Value("Horizontal", Bar::Axis::Horizontal)
      .Value("Vertical", Bar::Axis::Vertical);

  // Writing maxSize goes through SetMaxSize, so a size that is not finite raises an error. The
  // rect keeps its present size until the next SetValue.
  module.Class<Bar, Behaviour>("SizeDeltaProgress")
      .Field<&Bar::_axis>("_axis")
      .Field<&Bar::_target>("_target")
      .Field<&Bar::_minSize>("_minSize")
      .Field<&Bar::_maxSize>("_maxSize")
      .Field<&Bar::_minDuration>("_minDuration")
      .Field<&Bar::_maxDuration>("_maxDuration")
      .Field<&Bar::_minAnimSize>("_minAnimSize")
      .Field<&Bar::_destValue>("_destValue")
      .Property<&Bar::Target>("target")
      .Property<&Bar::MaxSize, &Bar::SetMaxSize>("maxSize")
      .Method<&Bar::SetValue>("SetValue")
      .Method("SetValue",
              [](Bar& self, float value, LuaFunctionRef callback) {
                // This second form lets a caller leave out playAnim and pass the callback in its
                // place. It asks for animation, though a small change still jumps.
                return self.SetValue(value, true, std::move(callback));
              })
      .Method<&Bar::GetValue>("GetValue")
      .Method<&Bar::GetDestValue>("GetDestValue");
}

}  // namespace DODuzuvozav
