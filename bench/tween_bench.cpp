/*
 * Checks how the cost of tweens grows with their number, and what a frame of them costs beside a
 * plain loop. One set of 10,000 transforms serves both parts: the first makes and kills tweens in
 * large and small batches, the second leaves one running on each transform and steps frames. A
 * last frame is run to count its allocations, with a target of 0.
 */
#include <vector>

#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/value_motion.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Count = 10'000;
constexpr double FrameSeconds = 1.0 / 60;
// Longer than all the frames that are timed.
constexpr double Duration = 1e7;
constexpr Vector3 End(1e6f);

struct Plain {
  Transform* transform;
  Vector3 start{};
  Vector3 end = End;
  double time = 0;
  double duration = Duration;
};

void Frame() { FrameLoop::Step(FrameSeconds); }

std::vector<Transform*> MakeTransforms() {
  std::vector<Transform*> transforms;
  for (int i = 0; i < Count; ++i) transforms.push_back(&SceneObject::New("Thing")->GetTransform());
  return transforms;
}

void Move(Transform& transform) {
  ValueMotion::Of<&Transform::Position, &Transform::SetPosition>(transform, End, Duration);
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder&) {
  const std::vector<Transform*> transforms = MakeTransforms();
  // The frame at the end is part of the timed work, so anything put off until the next step is
  // paid for here.
  const auto makeAndKill = [&](int count) {
    for (int i = 0; i < count; ++i) Move(*transforms[i]);
    for (int i = 0; i < count; ++i) Motions::KillOf(*transforms[i]);
    Frame();
  };
  // The same number of tweens in smaller batches. A linear cost gives a ratio near 1; a quadratic
  // one would give about 10,000² / (10 × 1,000²) = 10, far above the limit of 2.
  const auto inTenths = [&] {
    for (int i = 0; i < 10; ++i) makeAndKill(Count / 10);
  };
  Compare(
      "making and killing 10,000 tweens / ten times 1,000", [&] { makeAndKill(Count); }, inTenths,
      2);

  std::vector<Plain> plain;
  for (Transform* transform : transforms) {
    Move(*transform);
    plain.push_back({transform});
  }
  const auto loop = [&] {
    for (Plain& each : plain) {
      // Eases out: halfway through, `t` is 0.5 and the factor is 0.5 × 1.5 = 0.75.
      const auto t = static_cast<float>((each.time += FrameSeconds) / each.duration);
      each.transform->SetPosition(Lerp(each.start, each.end, t * (2 - t)));
    }
  };
  // Takes the first step of the new tweens before the clock runs, so that work done once per tween
  // stays out of the figures.
  Frame();
  Compare("frame of 10,000 position tweens / plain loop", Frame, loop, 3);
  ReportAtMost("allocations in that frame", CountAllocations(Frame), 0, "");
}

}  // namespace Bench
