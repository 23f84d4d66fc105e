/*
 * Times a frame while a burst of chips is in flight, and checks that its cost grows about in step
 * with the number of chips. TimeFrameOf plays a burst in a view of its own, times very small
 * steps, lets the chips land and then plays the same burst again. Objects are counted around that
 * second burst, which has to make do with what the first one left.
 */
#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/scene/scene.h"
#include "game/effects/spawn_anim_ctrl.h"
#include "player/modules.h"
#include "tests/support/screen_support.h"

namespace Bench {
namespace {

using namespace Game;

constexpr std::string_view View = R"(
  components: [Canvas: {}]
  children:
    - name: Burst
      components:
        - SpawnAnimCtrl:
            _itemTemplate: !node Chips/Chip
            _materials: [~]
            rotationSpeed: {min: 1, max: 5}
            explodeDistance: {min: 100, max: 300}
            explodeSpeed: {min: 300, max: 600}
            convergeSpeed: {min: 300, max: 600}
    - {name: Chips, active: false, children: [{name: Chip, components: [Image: {}]}]}
)";

// A chip that moves between the pool and Burst leaves this sum unchanged, so growth means a new
// instance. The pool is counted with its inactive objects.
std::size_t CountObjects() {
  return Scene::Find("InstancePool")->GetComponentsInChildren<Transform>(true).size() +
         Scene::Find("Burst")->GetTransform().ChildCount();
}

double TimeFrameOf(int chips) {
  const auto view = Testing::ShowView(View);
  const auto burst = view->Find("Burst")->GetComponent<SpawnAnimCtrl>();
  burst->Play({chips}, {}, {500, 500, 0});
  // So short that no chip arrives while the frames are timed.
  const double seconds = SecondsPerCall([] { FrameLoop::Step(1e-6); });
  while (burst->GetTransform().ChildCount() > 0) FrameLoop::Step(1.0 / 60);

  const std::size_t before = CountObjects();
  burst->Play({chips}, {}, {500, 500, 0});
  ReportAtMost(fmt::format("objects that a second burst of {} instantiates", chips),
               CountObjects() - before, 0, "");
  view->Destroy();
  return seconds;
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder&) {
  Player::LoadModules();
  const double few = TimeFrameOf(500);
  // Ten times the chips may cost twelve times the frame, a fifth more than linear growth.
  ReportAtMost("frame of 5,000 chips / of 500", TimeFrameOf(5000) / few, 12);
}

}  // namespace Bench
