// Ties a view to its script: tells it of being enabled and disabled, binds its functions to the
// events of controls, and offers shorthands that do nothing for an absent object or component.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "engine/assets/sprite.h"
#include "engine/scene/behaviour.h"
#include "framework/ui/links/control_event_listener.h"

namespace DODuzuvozav {

class LuaBehaviour final : public Behaviour {
 public:
  void RegOnActiveChanged(LuaFunctionRef function) { _onActiveChanged = std::move(function); }

  // A second function for the same type and object takes the place of the first.
  void AddControlEventListener(std::string_view type, const Ref<SceneObject>& object,
                               LuaFunctionRef function);
  void RemoveControlEventListener(std::string_view type, const Ref<SceneObject>& object);

  void SetText(const Ref<SceneObject>& object, std::string_view text) const;
  void SetInputText(const Ref<SceneObject>& object, std::string_view text) const;
  void SetSprite(const Ref<SceneObject>& object, Ref<Sprite> sprite, bool setNativeSize) const;
  void SetSprite(const Ref<SceneObject>& object, const Ref<Texture>& texture,
                 bool setNativeSize) const;
  void SetColor(const Ref<SceneObject>& object, Color color) const;
  void SetAlpha(const Ref<SceneObject>& object, float alpha) const;
  // 1 when there is no graphic.
  float GetAlpha(const Ref<SceneObject>& object) const;

  // Only carried, from the template to the scripts.
  std::string stringData;

 private:
  using Bindings = std::unordered_map<Ref<SceneObject>, Ref<ControlEventListener>>;

  void TellActive(bool active) const;

  void OnEnable() override { TellActive(true); }
  void OnDisable() override { TellActive(false); }
  void OnDispose() override;

  std::map<std::string, Bindings, std::less<>> _controlEventListeners;
  LuaFunctionRef _onActiveChanged;
};

}  // namespace DODuzuvozav
