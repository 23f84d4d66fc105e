// A progress bar that shows its fill, from 0 to 1, by the size of a rect.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/tween/motion.h"
#include "engine/ui/canvas/ui_behaviour.h"
#include "framework/kernel/framework.h"

namespace Engine {
class Module;
}

namespace DODuzuvozav {

class SizeDeltaProgress final : public Behaviour {
 public:
  enum class Axis { Horizontal, Vertical };

  // Gives the seconds that the change takes. `callback` is called directly when the fill is
  // reached, and never if another call comes first or there is no target.
  float SetValue(float value, bool playAnim = true, LuaFunctionRef callback = {});
  // What the rect shows now. When both sizes are equal, that is the fill last asked for.
  float GetValue() const;
  float GetDestValue() const { return _destValue; }

  const Ref<UIRect>& Target() const { return _target; }
  float MaxSize() const { return _maxSize; }
  // Raises an error unless it is finite.
  void SetMaxSize(float size);

 private:
  friend void DeclareWidgets(Module& module);

  void OnWake() override { SetValue(_destValue, false); }

  Axis _axis = Axis::Horizontal;
  Ref<UIRect> _target;
  // The size of the least fill above 0, which itself has no size.
  float _minSize = 0;
  float _maxSize = 0;
  // For the smallest change and for the whole way.
  float _minDuration = 0.1f;
  float _maxDuration = 1;
  // A smaller change of size is not animated.
  float _minAnimSize = 2;
  float _destValue = 0;
  Ref<Motion> _tween;
};

}  // namespace DODuzuvozav
