#include "framework/ui/graphics/fps_displayer.h"

#include <cmath>

#include "engine/async/clock.h"
#include "engine/ui/debug/built_in_templates.h"

namespace DODuzuvozav {

namespace {

constexpr float Smoothing = 0.1f;

[[clang::no_destroy]] constinit Ref<SceneObject> s_instance;

// The smoothed time only ever comes close to a steady one, and 19.9999 ms are meant as 20.
float Cut(float value) { return std::floor(value + 0.001f); }

}  // namespace

void FPSDisplayer::AddBuiltInTemplate() {
  constexpr std::string_view Document =
#include "framework/ui/graphics/fps_display.view.inc"
      ;
  BuiltInTemplates::Add("FPSDisplay", Document);
}

void FPSDisplayer::OnWake() {
  const Ref<SceneObject> earlier = std::exchange(s_instance, &GetSceneObject());
  if (earlier && earlier != s_instance) earlier->Destroy();
}

void FPSDisplayer::OnFrame() { _deltaTime += (Time::UnscaledDelta() - _deltaTime) * Smoothing; }

void FPSDisplayer::OnLateFrame() {
  if (!text || _deltaTime <= 0) return;
  text->SetText(fmt::format("{:.0f} fps ({:.0f} ms)", Cut(1 / _deltaTime), Cut(_deltaTime * 1000)));
}

}  // namespace DODuzuvozav
