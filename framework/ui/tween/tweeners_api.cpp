#include "engine/reflect/module.h"
#include "framework/ui/tween/bezier_tweener.h"
#include "framework/ui/tween/normalized_tweener.h"
#include "framework/ui/tween/normalized_tweener_editor.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {
namespace {

template <class Type>
EnumBuilder<Type> DeclareTweenType(Module& module, std::string_view name) {
  return module.Enum<Type>(name)
      .Hidden()
      .Value("AnchoredPos", Type::AnchoredPos)
      .Value("LocalPostion", Type::LocalPostion)
      .Value("Postion", Type::Postion);
}

void DeclareBezierTweener(Module& module) {
  using T = BezierTweener;
  using Points = decltype(T::points);
  DeclareTweenType<T::TweenType>(module, "BezierTweenType").Open();
  module.Class<T, Behaviour>("BezierTweener")
      .Field<&T::tweenType>("_tweenType")
      .Field<&T::points>("_points")
      .Property<&T::tweenType>("tweenType")
      .Property<&T::points>("points")
      .Method("SetPoints", [](T& self, Points points) { self.points = std::move(points); })
      .Method<&T::To>("To")
      .Method("To",
              [](T& self, Points points, float duration, float delay) {
                self.points = std::move(points);
                self.To(duration, delay);
              })
      .Method<&T::Kill>("Kill")
      .Method<&T::OnComplete>("OnComplete");
}

void DeclareAuthoringAids(Module& module) {
  using Editor = NormalizedTweenerEditor;
  DeclareTweenType<Editor::TweenType>(module, "EditorTweenType");
  module.Class<Editor, Behaviour>("NormalizedTweenerEditor")
      .Field<&Editor::tweenType>("tweenType")
      .Field<&Editor::curveX>("curveX")
      .Field<&Editor::curveY>("curveY")
      .Field<&Editor::startValue>("startValue")
      .Field<&Editor::endValue>("endValue")
      .Field<&Editor::duration>("duration")
      .Field<&Editor::delay>("delay")
      .Field<&Editor::play>("play")
      .Field<&Editor::reset>("reset");

  using Controller = NormalizedTweenerController;
  module.Class<Controller, Behaviour>("NormalizedTweenerController")
      .Field<&Controller::play>("play")
      .Field<&Controller::reset>("reset")
      .Field<&Controller::timeScale>("timeScale")
      .Field<&Controller::time>("time");
}

}  // namespace

void DeclareTweeners(Module& module) {
  using T = NormalizedTweener;
  DeclareTweenType<T::TweenType>(module, "NormalizedTweenType")
      .Value("Rotation", T::TweenType::Rotation);
  module.Class<T, Behaviour>("NormalizedTweener")
      .Field<&T::_tweenType>("_tweenType")
      .Field<&T::_curveX>("_curveX")
      .Field<&T::_curveY>("_curveY")
      .Field<&T::_curveZ>("_curveZ")
      .Method<&T::To>("To")
      .Method<&T::By>("By")
      .Method<&T::Kill>("Kill")
      .Method<&T::OnComplete>("OnComplete")
      .Method<&T::OnCompleteCS>("OnCompleteCS");

  DeclareBezierTweener(module);
  DeclareAuthoringAids(module);
}

}  // namespace DODuzuvozav
