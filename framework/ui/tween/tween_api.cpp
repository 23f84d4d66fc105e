#include "engine/reflect/module.h"
#include "framework/ui/tween/kq_tween_facade.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {
namespace {

void DeclareHandles(Module& module) {
  module.Class<Tween>("Tween")
      .Constructor<Motion&>()
      .Property<&Tween::TimeScale, &Tween::SetTimeScale>("timeScale")
      .Method<&Tween::GetTween>("GetTween")
      .Method<&Tween::IsComplete>("IsComplete")
      .Method<&Tween::IsPlaying>("IsPlaying")
      .Method<&Tween::Duration>("Duration")
      .Method<&Tween::CompletedLoops>("CompletedLoops")
      .Method<&Tween::On<MotionEvent::Update>>("OnUpdate")
      .Method<&Tween::On<MotionEvent::Complete>>("OnComplete")
      .Method<&Tween::On<MotionEvent::StepComplete>>("OnStepComplete")
      .Method<&Tween::On<MotionEvent::Start>>("OnStart")
      .Method<&Tween::On<MotionEvent::Kill>>("OnKill")
      .Method<&Tween::On<MotionEvent::Pause>>("OnPause")
      .Method<&Tween::On<MotionEvent::Play>>("OnPlay")
      .Method<&Tween::On<MotionEvent::Rewind>>("OnRewind")
      .Method<&Tween::AddOnComplete>("AddOnComplete")
      .Method<&Tween::SetDelay>("SetDelay")
      .Method<&Tween::SetLoops>("SetLoops")
      .Method<&Tween::SetEase>("SetEase")
      .Method<&Tween::SetCurve>("SetCurve")
      .Method<&Tween::SetAutoKill>("SetAutoKill")
      .Method<&Tween::Play>("Play")
      .Method<&Tween::Pause>("Pause")
      .Method<&Tween::Rewind>("Rewind")
      .Method<&Tween::Restart>("Restart")
      .Method<&Tween::Complete>("Complete")
      .Method<&Tween::Kill>("Kill");

  module.Class<Tweener, Tween>("Tweener").Constructor<ValueMotion&>().Method<&Tweener::From>(
      "From");

  module.Class<Sequence, Tween>("Sequence")
      .Constructor<>()
      .Method<&Sequence::Append>("Append")
      .Method<&Sequence::AppendCallback>("AppendCallback")
      .Method<&Sequence::AppendInterval>("AppendInterval")
      .Method<&Sequence::Insert>("Insert")
      .Method<&Sequence::InsertCallback>("InsertCallback");
}

void DeclareFacade(Module& module) {
  using F = KQTweenFacade;
  module.Class<F>("KQTweenFacade")
      .Constructor<>()
      .Method<&F::NoneTo>("NoneTo")
      .Method<&F::ValueTo>("ValueTo")
      .Method<&F::EasedValue>("EasedValue")
      .Method<&F::DoKill>("DoKill")
      .Method<&F::TweenMove>("TweenMove")
      .Method<&F::TweenLocalMove>("TweenLocalMove")
      .Method<&F::TweenPath>("TweenPath")
      .Method<&F::TweenScale>("TweenScale")
      .Method<&F::TweenScaleX>("TweenScaleX")
      .Method<&F::TweenScaleY>("TweenScaleY")
      .Method("TweenRotate",
              [](SceneObject& object, Vector3 angles, float duration) {
                return F::TweenRotate(object, angles, RotateMode::Fast, duration);
              })
      .Method<&F::TweenRotate>("TweenRotate")
      .Method<&F::TweenBezier>("TweenBezier")
      .Method<&F::TweenLocalBezier>("TweenLocalBezier")
      .Method<&F::TweenAnchorBezier>("TweenAnchorBezier")
      .Method<&F::TweenAnchorPos>("TweenAnchorPos")
      .Method<&F::TweenAnchorPos3D>("TweenAnchorPos3D")
      .Method<&F::TweenAnchorPosX>("TweenAnchorPosX")
      .Method<&F::TweenAnchorPosY>("TweenAnchorPosY")
      .Method<&F::TweenSizeDelta>("TweenSizeDelta")
      .Method<&F::TweenSizeDeltaX>("TweenSizeDeltaX")
      .Method<&F::TweenSizeDeltaY>("TweenSizeDeltaY")
      .Method<&F::TweenOffsetMin>("TweenOffsetMin")
      .Method<&F::TweenOffsetMax>("TweenOffsetMax")
      .Method<&F::TweenText>("TweenText")
      .Method<&F::TweenFade>("TweenFade")
      .Method<&F::TweenColor>("TweenColor")
      .Method<&F::TweenCanvasGroupFade>("TweenCanvasGroupFade")
      .Method<&F::TweenFillAmount>("TweenFillAmount")
      .Method<&F::TweenPreferredSize>("TweenPreferredSize")
      .Method<&F::TweenNormalizedPos>("TweenNormalizedPos")
      .Method<&F::TweenHorizontalNormalizedPos>("TweenHorizontalNormalizedPos")
      .Method<&F::TweenVerticalNormalizedPos>("TweenVerticalNormalizedPos")
      .Method<&F::TweenSlider>("TweenSlider")
      .Method<&F::TweenMaterialFade>("TweenMaterialFade");
}

}  // namespace

void DeclareTweens(Module& module) {
  DeclareHandles(module);
  DeclareFacade(module);
}

}  // namespace DODuzuvozav
