#include "framework/ui/links/lua_behaviour.h"

#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {

using SceneObjectExtensions::FindComponent;

namespace {

constinit ClassLogger s_logger("LuaBehaviour");

}  // namespace

void LuaBehaviour::AddControlEventListener(std::string_view type, const Ref<SceneObject>& object,
                                           LuaFunctionRef function) {
  if (type.empty() || !object || !function) return;
  Ref<ControlEventListener>& binding = _controlEventListeners[std::string(type)][object];
  if (binding) {
    binding->listener = std::move(function);
  } else {
    binding = Make<ControlEventListener>(type, *object, std::move(function));
  }
}

void LuaBehaviour::RemoveControlEventListener(std::string_view type,
                                              const Ref<SceneObject>& object) {
  const auto ofType = _controlEventListeners.find(type);
  if (!object || ofType == _controlEventListeners.end()) return;
  if (const auto entry = ofType->second.extract(object)) entry.mapped()->Destroy();
}

void LuaBehaviour::SetText(const Ref<SceneObject>& object, std::string_view text) const {
  if (const auto label = FindComponent<Text>(object)) label->SetText(std::string(text));
}

void LuaBehaviour::SetInputText(const Ref<SceneObject>& object, std::string_view text) const {
  if (const auto field = FindComponent<InputField>(object)) field->SetText(text);
}

void LuaBehaviour::SetSprite(const Ref<SceneObject>& object, Ref<Sprite> sprite,
                             bool setNativeSize) const {
  const auto image = FindComponent<Image>(object);
  if (!image) return;
  image->SetSprite(std::move(sprite));
  if (setNativeSize) image->SetNativeSize();
}

void LuaBehaviour::SetSprite(const Ref<SceneObject>& object, const Ref<Texture>& texture,
                             bool setNativeSize) const {
  SetSprite(object, texture ? Sprite::Create(*texture) : nullptr, setNativeSize);
}

void LuaBehaviour::SetColor(const Ref<SceneObject>& object, Color color) const {
  if (const auto graphic = FindComponent<Graphic>(object)) graphic->SetColor(color);
}

void LuaBehaviour::SetAlpha(const Ref<SceneObject>& object, float alpha) const {
  const auto graphic = FindComponent<Graphic>(object);
  if (!graphic) return;
  Color color = graphic->GetColor();
  color.a = alpha;
  graphic->SetColor(color);
}

float LuaBehaviour::GetAlpha(const Ref<SceneObject>& object) const {
  if (const auto graphic = FindComponent<Graphic>(object)) return graphic->GetColor().a;
  if (object) s_logger->Warn(LogValues("There is no graphic on ", object->name));
  return 1;
}

void LuaBehaviour::TellActive(bool active) const {
  try {
    if (_onActiveChanged) _onActiveChanged.Call(active);
  } catch (const std::exception& error) {
    s_logger->Error(error);
  }
}

void LuaBehaviour::OnDispose() {
  Behaviour::OnDispose();
  _onActiveChanged = {};
  for (const auto& [type, bindings] : std::exchange(_controlEventListeners, {})) {
    for (const auto& [object, binding] : bindings) binding->Destroy();
  }
}

}  // namespace DODuzuvozav
