/*
 * Checks what behaviours cost per frame. A frame with 10,000 behaviours that don't override
 * OnFrame is held against a nearly empty one, and a frame over 10,000 that do against a plain loop
 * of virtual calls. That last frame must also allocate nothing.
 */
#include <memory>
#include <vector>

#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace Bench {
namespace {

using namespace Engine;

constexpr int Count = 10'000;

class Ticking : public Behaviour {
  void OnFrame() override { ++_ticks; }
  int _ticks = 0;
};

class Still : public Behaviour {};

struct Plain {
  virtual ~Plain() = default;
  virtual void Tick() { ++ticks; }
  int ticks = 0;
};

void Frame() { FrameLoop::Step(1.0 / 60); }

template <class T>
void Populate() {
  for (int i = 0; i < Count; ++i) SceneObject::New("Thing")->AddComponent<T>();
  // Two frames pass untimed, so that work done once for new components isn't measured.
  Frame();
  Frame();
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder&) {
  SceneObject::New("One")->AddComponent<Ticking>();
  const double nearlyEmpty = SecondsPerCall(Frame);
  Populate<Still>();
  ReportAtMost("frame with 10,000 behaviours that have no step / without them",
               SecondsPerCall(Frame) / nearlyEmpty, 1.1);
  // The still behaviours have to go, or the next frames would carry them as well.
  Scene::Clear();

  std::vector<std::unique_ptr<Plain>> plain;
  // Each object is allocated separately, so the loop follows a pointer per object.
  for (int i = 0; i < Count; ++i) plain.push_back(std::make_unique<Plain>());
  Populate<Ticking>();
  const auto loop = [&] {
    for (const auto& each : plain) each->Tick();
  };
  Compare("frame over 10,000 behaviours / loop of virtual calls", Frame, loop, 2);
  ReportAtMost("allocations in that frame", CountAllocations(Frame), 0, "");
}

}  // namespace Bench
