// Motions of a single value, which start from whatever that value is when their delay is over.
#pragma once

#include <functional>
#include <optional>
#include <type_traits>

#include "engine/core/math.h"
#include "engine/tween/motions.h"

namespace Engine {

class ValueMotion : public Motion {
 public:
  // `capture()` reads the start, and `show(start, progress)` writes the value.
  template <class CaptureStart, class ShowValue>
  static Ref<ValueMotion> New(double duration, CaptureStart capture, ShowValue show);

  // From what `get()` gives to `end`, through `set(value)`.
  template <class Get, class Set>
  static Ref<ValueMotion> To(Get get, Set set, std::invoke_result_t<Get> end, double duration);

  // Calls `show(progress)` with the progress from 0 to 1.
  template <class ShowValue>
  static Ref<ValueMotion> Progress(ShowValue show, double duration) {
    return To([] { return 0.f; }, std::move(show), 1.f, duration);
  }

  // A property of `target`, through its accessors. Snapping rounds to whole numbers.
  template <auto Get, auto Set, class Target, class Value>
  static Ref<ValueMotion> Of(Target& target, Value end, double duration, bool snapping = false);

  // One member of such a property, such as `&Color::a`; the others stay as they are found.
  template <auto Get, auto Set, auto Member, class Target>
  static Ref<ValueMotion> OfMember(Target& target, float end, double duration);

  // Shows the end value at once, and runs from there to the present one. Too late once started.
  void From() {
    if (IsKilled() || HasLostSubject() || !CaptureOnce()) return;
    _reversed = true;
    Write(1);
  }

 protected:
  using Motion::Motion;

  virtual void Write(double progress) = 0;

 private:
  template <class CaptureStart, class ShowValue>
  class Bound;

  template <class Value>
  static Value Rounded(Value value) {
    return glm::round(value);
  }
  static Color Rounded(Color color) { return color; }

  bool _reversed = false;
};

template <class CaptureStart, class ShowValue>
class ValueMotion::Bound final : public ValueMotion {
 public:
  Bound(double duration, CaptureStart capture, ShowValue show)
      : ValueMotion(duration), _show(std::move(show)), _capture(std::move(capture)) {}

 private:
  void Capture() override { _start = (*_capture)(); }
  void Show(double progress, const Pass&) override { Write(_reversed ? 1 - progress : progress); }
  void Write(double progress) override { (*_show)(_start, progress); }
  void Release() override {
    ValueMotion::Release();
    _show.reset();
    _capture.reset();
  }

  std::invoke_result_t<CaptureStart> _start{};
  std::optional<ShowValue> _show;
  std::optional<CaptureStart> _capture;
};

template <class CaptureStart, class ShowValue>
Ref<ValueMotion> ValueMotion::New(double duration, CaptureStart capture, ShowValue show) {
  Ref<ValueMotion> motion =
      Make<Bound<CaptureStart, ShowValue>>(duration, std::move(capture), std::move(show));
  Motions::Add(*motion);
  return motion;
}

template <class Get, class Set>
Ref<ValueMotion> ValueMotion::To(Get get, Set set, std::invoke_result_t<Get> end, double duration) {
  using Value = std::invoke_result_t<Get>;
  using Factor = std::conditional_t<std::is_same_v<Value, double>, double, float>;
  return New(duration, std::move(get), [set = std::move(set), end](Value start, double progress) {
    // The sum alone would miss the end by a rounding error.
    set(progress == 1 ? end : start + (end - start) * static_cast<Factor>(progress));
  });
}

template <auto Get, auto Set, class Target, class Value>
Ref<ValueMotion> ValueMotion::Of(Target& target, Value end, double duration, bool snapping) {
  const auto set = [&target, snapping](Value value) {
    std::invoke(Set, target, snapping ? Rounded(value) : value);
  };
  const auto motion = To([&target] { return std::invoke(Get, target); }, set, end, duration);
  Motions::SetTarget(*motion, target);
  return motion;
}

template <auto Get, auto Set, auto Member, class Target>
Ref<ValueMotion> ValueMotion::OfMember(Target& target, float end, double duration) {
  constexpr auto GetMember = +[](Target& owner) { return std::invoke(Get, owner).*Member; };
  constexpr auto SetMember = +[](Target& owner, float value) {
    auto whole = std::invoke(Get, owner);
    whole.*Member = value;
    std::invoke(Set, owner, whole);
  };
  return Of<GetMember, SetMember>(target, end, duration);
}

}  // namespace Engine
