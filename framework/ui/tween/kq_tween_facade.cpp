/*
 * Builds tweens by pairing a component's getter and setter with an end value, and wraps the
 * resulting motion in a `Tweener`. Components are looked up when the factory is called, so a
 * missing one raises its error there and not during playback. Curve tweens go through
 * `AlongBezier`, which feeds progress to a position setter. Material tweens go through
 * `ForEachMaterial`, which gathers one motion per material into a `Sequence`.
 */
#include "framework/ui/tween/kq_tween_facade.h"

#include "engine/render/renderer.h"
#include "engine/tween/material_motions.h"
#include "engine/tween/typewriter.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/text/text.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/ui/tween/bezier.h"

namespace DODuzuvozav {
namespace {

// The motion is dereferenced at once, so callers must pass one that exists.
Ref<Tweener> Wrap(const Ref<ValueMotion>& motion) { return Make<Tweener>(*motion); }

// Gives a reference, so the factories can hand the component straight to a motion without a null
// test. The error names both the object and the type it lacks.
template <class T>
T& Require(SceneObject& object) {
  if (const auto component = object.GetComponent<T>()) return *component;
  Raise(ErrorKind::InvalidOperation, "'{}' has no {}", object.name, TypeOf<T>().name);
}

// `Set` is a member pointer fixed at compile time, so one template serves world, local and
// anchored positions. It needs three to six points; for any other number `GetPoint` yields the
// origin at each step. The closure owns the points but holds `moved` only by reference.
template <auto Set, class Moved>
Ref<Tweener> AlongBezier(Moved& moved, std::vector<Vector3> points, float duration) {
  const auto motion = ValueMotion::Progress(
      [&moved, points = std::move(points)](float t) { (moved.*Set)(Bezier::GetPoint(points, t)); },
      duration);
  // A progress motion knows nothing but its closure and duration, so the object behind the
  // captured reference has to be named to it separately.
  Motions::TieTo(*motion, moved);
  return Wrap(motion);
}

// Works on the renderer's shared materials themselves and makes no copies, so whatever else uses
// one of them shows the change too. A material listed twice gets two motions. With no materials
// the sequence comes back empty, not null.
template <class Animate>
Ref<Sequence> ForEachMaterial(SceneObject& object, Animate animate) {
  const Renderer& renderer = Require<Renderer>(object);
  const auto sequence = Make<Sequence>();
  for (const Ref<Material>& material : renderer.sharedMaterials) {
    // Each motion is inserted at time 0, so they run side by side. Appending them would play one
    // material after another. Empty slots are skipped.
    if (material) sequence->GetSequence().Insert(0, *animate(*material));
  }
  return sequence;
}

// Together with `SetPreferredSize` this presents the element's separate width and height as one
// `Vector2`, the form that `ValueMotion::Of` needs to animate both in a single motion.
Vector2 PreferredSize(const LayoutElement& element) {
  return {element.PreferredWidth(), element.PreferredHeight()};
}

// Writes both sides at each step, so a tween of the preferred size also overrides any change made
// to just one of them meanwhile.
void SetPreferredSize(LayoutElement& element, Vector2 size) {
  element.SetPreferredWidth(size.x);
  element.SetPreferredHeight(size.y);
}

}  // namespace

Ref<Tweener> KQTweenFacade::NoneTo(float duration) {
  return Wrap(ValueMotion::Progress([](float) {}, duration));
}

Ref<Tweener> KQTweenFacade::ValueTo(LuaFunctionRef setter, double start, double end,
                                    float duration) {
  // The closure owns the script function, so the function lives as long as the motion keeps the
  // closure. With an empty setter the tween still runs for its duration but reports no values.
  const auto set = [setter = std::move(setter)](double value) {
    if (setter) setter.Call(value);
  };
  // The start is a constant and not read from an object. From 10 to 20, the setter gets 15 when
  // the eased progress is one half.
  return Wrap(ValueMotion::To([start] { return start; }, set, end, duration));
}

float KQTweenFacade::EasedValue(float from, float to, float time, Ease ease) {
  // Computes a single value at once and starts no motion. From 10 to 20, an eased result of 0.25
  // gives 12.5.
  return Lerp(from, to, static_cast<float>(Eased(ease, time)));
}

void KQTweenFacade::DoKill(SceneObject& object, bool complete) {
  // Motions are filed under their target, which can be the object itself or one component such as
  // its transform or label. Killing only those of the object would leave the others running.
  Motions::KillOf(object, complete);
  // Loops over a copy of the list, so the iteration stays valid if ending a motion leads to
  // components being added or removed.
  for (const Ref<Component>& component : std::vector(object.Components())) {
    Motions::KillOf(*component.Identity(), complete);
  }
}

Ref<Tweener> KQTweenFacade::TweenMove(SceneObject& object, Vector3 position, float duration) {
  return Wrap(ValueMotion::Of<&Transform::Position, &Transform::SetPosition>(object.GetTransform(),
                                                                             position, duration));
}

Ref<Tweener> KQTweenFacade::TweenLocalMove(SceneObject& object, Vector3 position, float duration) {
  return Wrap(ValueMotion::Of<&Transform::LocalPosition, &Transform::SetLocalPosition>(
      object.GetTransform(), position, duration));
}

Ref<Tweener> KQTweenFacade::TweenPath(SceneObject& object, std::vector<Vector3> waypoints,
                                      float duration) {
  return Wrap(FollowPath(object.GetTransform(), std::move(waypoints), duration));
}

Ref<Tweener> KQTweenFacade::TweenScale(SceneObject& object, Vector3 scale, float duration) {
  return Wrap(ValueMotion::Of<&Transform::LocalScale, &Transform::SetLocalScale>(
      object.GetTransform(), scale, duration));
}

Ref<Tweener> KQTweenFacade::TweenScaleX(SceneObject& object, float x, float duration) {
  // The member pointer narrows the motion to x, whereas `TweenScale` drives all three components
  // to their targets.
  return Wrap(ValueMotion::OfMember<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::x>(
      object.GetTransform(), x, duration));
}

Ref<Tweener> KQTweenFacade::TweenScaleY(SceneObject& object, float y, float duration) {
  return Wrap(ValueMotion::OfMember<&Transform::LocalScale, &Transform::SetLocalScale, &Vector3::y>(
      object.GetTransform(), y, duration));
}

Ref<Tweener> KQTweenFacade::TweenRotate(SceneObject& object, Vector3 angles, RotateMode mode,
                                        float duration) {
  return Wrap(RotateLocally(object.GetTransform(), angles, mode, duration));
}

Ref<Tweener> KQTweenFacade::TweenBezier(SceneObject& object, std::vector<Vector3> points,
                                        float duration) {
  // The points are world positions. The curve begins at the first point and not at the object's
  // present position, so the object jumps there at the start unless the two agree.
  return AlongBezier<&Transform::SetPosition>(object.GetTransform(), std::move(points), duration);
}

Ref<Tweener> KQTweenFacade::TweenLocalBezier(SceneObject& object, std::vector<Vector3> points,
                                             float duration) {
  // As in `TweenBezier`, but the points are relative to the parent.
  return AlongBezier<&Transform::SetLocalPosition>(object.GetTransform(), std::move(points),
                                                   duration);
}

Ref<Tweener> KQTweenFacade::TweenAnchorBezier(SceneObject& object, std::vector<Vector3> points,
                                              float duration) {
  // Sets the 3D anchored position, so the z of the points counts as well. An object without a
  // `UIRect` raises an error before any motion is made.
  return AlongBezier<&UIRect::SetAnchoredPosition3D>(Require<UIRect>(object), std::move(points),
                                                     duration);
}

Ref<Tweener> KQTweenFacade::TweenAnchorPos(SceneObject& object, Vector2 position, float duration) {
  // Two components only, so this has no target for depth; `TweenAnchorPos3D` takes one for z as
  // well.
  return Wrap(ValueMotion::Of<&UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition>(
      Require<UIRect>(object), position, duration));
}

Ref<Tweener> KQTweenFacade::TweenAnchorPos3D(SceneObject& object, Vector3 position,
                                             float duration) {
  return Wrap(ValueMotion::Of<&UIRect::AnchoredPosition3D, &UIRect::SetAnchoredPosition3D>(
      Require<UIRect>(object), position, duration));
}

Ref<Tweener> KQTweenFacade::TweenAnchorPosX(SceneObject& object, float x, float duration) {
  return Wrap(
      ValueMotion::OfMember<&UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition, &Vector2::x>(
          Require<UIRect>(object), x, duration));
}

Ref<Tweener> KQTweenFacade::TweenAnchorPosY(SceneObject& object, float y, float duration) {
  return Wrap(
      ValueMotion::OfMember<&UIRect::AnchoredPosition, &UIRect::SetAnchoredPosition, &Vector2::y>(
          Require<UIRect>(object), y, duration));
}

Ref<Tweener> KQTweenFacade::TweenSizeDelta(SceneObject& object, Vector2 size, float duration) {
  return Wrap(ValueMotion::Of<&UIRect::SizeDelta, &UIRect::SetSizeDelta>(Require<UIRect>(object),
                                                                         size, duration));
}

Ref<Tweener> KQTweenFacade::TweenSizeDeltaX(SceneObject& object, float width, float duration) {
  // A rect of 100 by 40 and a width of 200 give the target 200 by 40. The height is written too
  // while this runs, so a height tween running at the same time would write to the same value.
  return TweenSizeDelta(object, {width, Require<UIRect>(object).SizeDelta().y}, duration);
}

Ref<Tweener> KQTweenFacade::TweenSizeDeltaY(SceneObject& object, float height, float duration) {
  // The mirror case: 100 by 40 with a height of 80 heads for 100 by 80, and the width is written
  // along with it.
  return TweenSizeDelta(object, {Require<UIRect>(object).SizeDelta().x, height}, duration);
}

Ref<Tweener> KQTweenFacade::TweenOffsetMin(SceneObject& object, Vector2 offset, float duration) {
  return Wrap(ValueMotion::Of<&UIRect::OffsetMin, &UIRect::SetOffsetMin>(Require<UIRect>(object),
                                                                         offset, duration));
}

Ref<Tweener> KQTweenFacade::TweenOffsetMax(SceneObject& object, Vector2 offset, float duration) {
  return Wrap(ValueMotion::Of<&UIRect::OffsetMax, &UIRect::SetOffsetMax>(Require<UIRect>(object),
                                                                         offset, duration));
}

Ref<Tweener> KQTweenFacade::TweenText(SceneObject& object, std::string text, float duration) {
  Text& label = Require<Text>(object);
  // The first closure builds the `Typewriter` from the label's text at the moment the motion calls
  // it, and the second shows the text for a given progress. Changes made to the label before that
  // moment therefore count as the starting text.
  const auto motion = ValueMotion::New(
      duration, [&label, text = std::move(text)] { return Typewriter(label.GetText(), text); },
      [&label](const Typewriter& writer, double progress) {
        label.SetText(writer.TextAt(progress));
      });
  // A motion made from closures has no target of its own. Setting the label lets `DoKill` find it
  // when it goes through the object's components.
  Motions::SetTarget(*motion, label);
  return Wrap(motion);
}

Ref<Tweener> KQTweenFacade::TweenFade(SceneObject& object, float alpha, float duration) {
  // Animates the alpha member alone and takes no target for red, green and blue.
  return Wrap(ValueMotion::OfMember<&Graphic::GetColor, &Graphic::SetColor, &Color::a>(
      Require<Graphic>(object), alpha, duration));
}

Ref<Tweener> KQTweenFacade::TweenColor(SceneObject& object, Color color, float duration) {
  // Alpha is part of the color, so a target whose alpha is 0 also fades the graphic out, and a
  // `TweenFade` running at the same time would write the same alpha.
  return Wrap(ValueMotion::Of<&Graphic::GetColor, &Graphic::SetColor>(Require<Graphic>(object),
                                                                      color, duration));
}

Ref<Tweener> KQTweenFacade::TweenCanvasGroupFade(SceneObject& object, float alpha, float duration) {
  // A group added here stays on the object; nothing in this factory removes it when the tween
  // ends.
  const auto group = SceneObjectExtensions::GetOrAddComponent<CanvasGroup>(&object);
  return Wrap(
      ValueMotion::Of<&CanvasGroup::Alpha, &CanvasGroup::SetAlpha>(*group, alpha, duration));
}

Ref<Tweener> KQTweenFacade::TweenFillAmount(SceneObject& object, float value, float duration) {
  // Needs an `Image` in particular; another kind of graphic raises the error.
  return Wrap(ValueMotion::Of<&Image::FillAmount, &Image::SetFillAmount>(Require<Image>(object),
                                                                         value, duration));
}

Ref<Tweener> KQTweenFacade::TweenPreferredSize(SceneObject& object, Vector2 size, float duration,
                                               bool snapping) {
  return Wrap(ValueMotion::Of<&PreferredSize, &SetPreferredSize>(Require<LayoutElement>(object),
                                                                 size, duration, snapping));
}

Ref<Tweener> KQTweenFacade::TweenNormalizedPos(SceneObject& object, Vector2 position,
                                               float duration, bool snapping) {
  return Wrap(ValueMotion::Of<&ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition>(
      Require<ScrollView>(object), position, duration, snapping));
}

Ref<Tweener> KQTweenFacade::TweenHorizontalNormalizedPos(SceneObject& object, float value,
                                                         float duration, bool snapping) {
  // `VirtualList` reads this value unchanged, so 0 is the start of a horizontal list and 1 its
  // end.
  return Wrap(ValueMotion::Of<&ScrollView::HorizontalNormalizedPosition,
                              &ScrollView::SetHorizontalNormalizedPosition>(
      Require<ScrollView>(object), value, duration, snapping));
}

Ref<Tweener> KQTweenFacade::TweenVerticalNormalizedPos(SceneObject& object, float value,
                                                       float duration, bool snapping) {
  // Runs opposite to the scroll value of a `VirtualList`, which subtracts it from 1. Bringing a
  // vertical list to its last item therefore takes a target of 0, and returning to the first takes
  // 1.
  return Wrap(ValueMotion::Of<&ScrollView::VerticalNormalizedPosition,
                              &ScrollView::SetVerticalNormalizedPosition>(
      Require<ScrollView>(object), value, duration, snapping));
}

Ref<Tweener> KQTweenFacade::TweenSlider(SceneObject& object, float value, float duration,
                                        bool snapping) {
  // The target is passed on as given, without a check here against the slider's range.
  return Wrap(ValueMotion::Of<&Slider::Value, &Slider::SetValue>(Require<Slider>(object), value,
                                                                 duration, snapping));
}

Ref<Sequence> KQTweenFacade::TweenMaterialFade(SceneObject& object, const std::string& property,
                                               float alpha, float duration) {
  // Capturing by reference works because `ForEachMaterial` calls the closure before it returns,
  // while the parameters are still alive. A closure kept for later would need copies.
  return ForEachMaterial(object, [&](Material& material) {
    return FadeMaterial(material, property, alpha, duration);
  });
}

Ref<Sequence> KQTweenFacade::TweenMaterialColor(SceneObject& object, const std::string& property,
                                                Color color, float duration) {
  // Shares the path of `TweenMaterialFade`, but the target is a whole color. Whether a material
  // has the property is not checked here.
  return ForEachMaterial(object, [&](Material& material) {
    return TintMaterial(material, property, color, duration);
  });
}

}  // namespace DODuzuvozav
