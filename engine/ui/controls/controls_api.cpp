/*
 * Declares the controls and their enums to the reflection module under string names. Members with
 * rules of their own are bound to a getter and a setter, so that a write through reflection runs
 * the same checks and events as a call from C++, while plain members are bound directly. A
 * property with a getter alone can only be read.
 */
#include "engine/reflect/module.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"

namespace Engine {

void DeclareControls(Module& module) {
  // The strings stand apart from the C++ names: renaming an enumerator leaves its declared name,
  // and whatever looks it up by that name, as it was.
  module.Enum<SelectionState>("SelectionState")
      .Value("Normal", SelectionState::Normal)
      .Value("Highlighted", SelectionState::Highlighted)
      .Value("Pressed", SelectionState::Pressed)
      .Value("Selected", SelectionState::Selected)
      .Value("Disabled", SelectionState::Disabled);

  // Declared ahead of the controls that name it as their base. Only `interactable` goes through a
  // setter; the graphic and the colours are written straight into the control.
  module.Class<Selectable, Behaviour>("Selectable")
      .PublicField<&Selectable::Interactable, &Selectable::SetInteractable>("interactable")
      .PublicField<&Selectable::targetGraphic>("targetGraphic")
      .PublicField<&Selectable::normalColor>("normalColor")
      .PublicField<&Selectable::pressedColor>("pressedColor")
      .PublicField<&Selectable::disabledColor>("disabledColor");

  // The event is a const member, so it can't be replaced, though listeners can still be added to
  // it.
  module.Class<Button, Selectable>("Button").ReadOnly<&Button::onClick>("onClick");

  // Writing `isOn` raises `onValueChanged` when the state changes; SetIsOnWithoutNotify is
  // declared for setting it quietly.
  module.Class<Toggle, Selectable>("Toggle")
      .PublicField<&Toggle::graphic>("graphic")
      .PublicField<&Toggle::IsOn, &Toggle::SetIsOn>("isOn")
      .ReadOnly<&Toggle::onValueChanged>("onValueChanged")
      .Method<&Toggle::SetIsOnWithoutNotify>("SetIsOnWithoutNotify");

  module.Enum<SliderDirection>("SliderDirection")
      .Value("LeftToRight", SliderDirection::LeftToRight)
      .Value("RightToLeft", SliderDirection::RightToLeft)
      .Value("BottomToTop", SliderDirection::BottomToTop)
      .Value("TopToBottom", SliderDirection::TopToBottom);

  module.Class<Slider, Selectable>("Slider")
      .PublicField<&Slider::fillRect>("fillRect")
      .PublicField<&Slider::handleRect>("handleRect")
      .PublicField<&Slider::Direction, &Slider::SetDirection>("direction")
      .PublicField<&Slider::MinValue, &Slider::SetMinValue>("minValue")
      .PublicField<&Slider::MaxValue, &Slider::SetMaxValue>("maxValue")
      .PublicField<&Slider::WholeNumbers, &Slider::SetWholeNumbers>("wholeNumbers")
      .PublicField<&Slider::Value, &Slider::SetValue>("value")
      .Property<&Slider::NormalizedValue, &Slider::SetNormalizedValue>("normalizedValue")
      .ReadOnly<&Slider::onValueChanged>("onValueChanged")
      .Method<&Slider::SetValueWithoutNotify>("SetValueWithoutNotify");

  // `options` stands before `value` because the value is clamped to the options there are: with
  // none yet, writing 3 would store 0. Whoever writes both has to keep that order.
  module.Class<Dropdown, Selectable>("Dropdown")
      .PublicField<&Dropdown::captionText>("captionText")
      .PublicField<&Dropdown::listColor>("listColor")
      .PublicField<&Dropdown::Options, &Dropdown::SetOptions>("options")
      .PublicField<&Dropdown::Value, &Dropdown::SetValue>("value")
      .Property<&Dropdown::IsExpanded>("isExpanded")
      .ReadOnly<&Dropdown::onValueChanged>("onValueChanged")
      .Method<&Dropdown::SetValueWithoutNotify>("SetValueWithoutNotify")
      .Method<&Dropdown::AddOptions>("AddOptions")
      .Method<&Dropdown::ClearOptions>("ClearOptions")
      .Method<&Dropdown::Show>("Show")
      .Method<&Dropdown::Hide>("Hide");

  // Writing `text` applies `multiLine` and `characterLimit` as they are at that moment, so set
  // those first; changing them later does not trim a text already stored. `isFocused` changes
  // through the two methods at the end.
  module.Class<InputField, Selectable>("InputField")
      .PublicField<&InputField::textComponent>("textComponent")
      .PublicField<&InputField::placeholder>("placeholder")
      .PublicField<&InputField::characterLimit>("characterLimit")
      .PublicField<&InputField::multiLine>("multiLine")
      .PublicField<&InputField::inputType>("inputType")
      .PublicField<&InputField::keyboardType>("keyboardType")
      .PublicField<&InputField::GetText, &InputField::SetText>("text")
      .Property<&InputField::IsFocused>("isFocused")
      .Property<&InputField::WasCanceled>("wasCanceled")
      .ReadOnly<&InputField::onValueChanged>("onValueChanged")
      .ReadOnly<&InputField::onEndEdit>("onEndEdit")
      .Method<&InputField::SetTextWithoutNotify>("SetTextWithoutNotify")
      .Method<&InputField::ActivateInputField>("ActivateInputField")
      .Method<&InputField::DeactivateInputField>("DeactivateInputField");
}

}  // namespace Engine
