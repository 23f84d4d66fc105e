/*
 * Plays the click sound through a script function, when a press comes from an object whose button,
 * if it has one, is both interactable and enabled.
 */
#include "framework/ui/audio/click_audio.h"

#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"

namespace DODuzuvozav {

void ClickAudio::OnPointerDown(PointerEvent&) {
  if (!_button || (_button->Interactable() && _button->IsEnabled())) PlayClickAudio();
}

void ClickAudio::PlayClickAudio() {
  // Without a script host the press stays silent.
  if (const auto& host = LuaManager::Instance()) {
    LuaFunctionHelper::Call(host->GetFunction("OnPlaySound"), "CLICK");
  }
}

void Utility::DealClickAudio(const Ref<SceneObject>& object, bool add) {
  if (!object) return;
  const auto present = object->GetComponent<ClickAudio>();
  if (add && !present) object->AddComponent<ClickAudio>();
  if (!add && present) present->Destroy();
}

}  // namespace DODuzuvozav
