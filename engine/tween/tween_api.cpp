/*
 * Registers the easings, loop types, rotation modes and motion classes with a reflection module.
 * Each enumerator is paired by hand with its name, so a new one is unknown to the module until it
 * gets a line here.
 */
#include "engine/engine_module.h"
#include "engine/reflect/module.h"
#include "engine/tween/motion_sequence.h"
#include "engine/tween/transform_motions.h"

namespace Engine {

void DeclareTweenEngine(Module& module) {
  // The names are separate strings, so renaming an enumerator in C++ leaves its registered name
  // alone. `Zero` and `Custom` are the two whose registered names differ from their own.
  module.Enum<Ease>("Ease")
      .Value("Unset", Ease::Unset)
      .Value("Linear", Ease::Linear)
      .Value("InSine", Ease::InSine)
      .Value("OutSine", Ease::OutSine)
      .Value("InOutSine", Ease::InOutSine)
      .Value("InQuad", Ease::InQuad)
      .Value("OutQuad", Ease::OutQuad)
      .Value("InOutQuad", Ease::InOutQuad)
      .Value("InCubic", Ease::InCubic)
      .Value("OutCubic", Ease::OutCubic)
      .Value("InOutCubic", Ease::InOutCubic)
      .Value("InQuart", Ease::InQuart)
      .Value("OutQuart", Ease::OutQuart)
      .Value("InOutQuart", Ease::InOutQuart)
      .Value("InQuint", Ease::InQuint)
      .Value("OutQuint", Ease::OutQuint)
      .Value("InOutQuint", Ease::InOutQuint)
      .Value("InExpo", Ease::InExpo)
      .Value("OutExpo", Ease::OutExpo)
      .Value("InOutExpo", Ease::InOutExpo)
      .Value("InCirc", Ease::InCirc)
      .Value("OutCirc", Ease::OutCirc)
      .Value("InOutCirc", Ease::InOutCirc)
      .Value("InElastic", Ease::InElastic)
      .Value("OutElastic", Ease::OutElastic)
      .Value("InOutElastic", Ease::InOutElastic)
      .Value("InBack", Ease::InBack)
      .Value("OutBack", Ease::OutBack)
      .Value("InOutBack", Ease::InOutBack)
      .Value("InBounce", Ease::InBounce)
      .Value("OutBounce", Ease::OutBounce)
      .Value("InOutBounce", Ease::InOutBounce)
      .Value("Flash", Ease::Flash)
      .Value("InFlash", Ease::InFlash)
      .Value("OutFlash", Ease::OutFlash)
      .Value("InOutFlash", Ease::InOutFlash)
      .Value("INTERNAL_Zero", Ease::Zero)
      .Value("INTERNAL_Custom", Ease::Custom);

  module.Enum<LoopType>("LoopType")
      .Value("Restart", LoopType::Restart)
      .Value("Yoyo", LoopType::Yoyo)
      .Value("Incremental", LoopType::Incremental);

  // `RotateLocally` branches on these values. One that it doesn't name is treated like
  // `FastBeyond360`, going straight to the angles as given.
  module.Enum<RotateMode>("RotateMode")
      .Value("Fast", RotateMode::Fast)
      .Value("FastBeyond360", RotateMode::FastBeyond360)
      .Value("WorldAxisAdd", RotateMode::WorldAxisAdd)
      .Value("LocalAxisAdd", RotateMode::LocalAxisAdd);

  // Only the base is marked with `ScriptVisible`; the two classes after it name it as their base.
  // No method is registered for any of the three. The makers of `ValueMotion` are templates, which
  // have no address to register until their types are chosen.
  module.Class<Motion>("Motion").ScriptVisible();
  module.Class<ValueMotion, Motion>("ValueMotion");
  module.Class<MotionSequence, Motion>("MotionSequence");
}

}  // namespace Engine
