#include "framework/ui/widgets/button_group.h"

#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("ButtonGroup");
[[clang::no_destroy]] constinit Ref<Material> s_greyMaterial;

}  // namespace

void ButtonGroup::SetGreyMaterial(Ref<Material> material) { s_greyMaterial = std::move(material); }

void ButtonGroup::SetGreyStatus(bool grey) {
  if (!_button) return s_logger->Info("The ButtonGroup component is not awake.");
  const Ref<Material> material = grey ? s_greyMaterial : nullptr;
  _button->SetInteractable(!grey);
  if (_button->targetGraphic) _button->targetGraphic->SetMaterial(material);
  if (_textEffect) _textEffect->SetGreyEffect(grey);
  if (_icon) _icon->SetMaterial(material);
}

void ButtonGroup::OnWake() {
  _button = GetComponent<Button>();
  if (_text) _textEffect = _text->GetComponent<TextEffect>();
}

void ButtonGroup::OnBuried() {
  _button = nullptr;
  _textEffect = nullptr;
}

}  // namespace DODuzuvozav
