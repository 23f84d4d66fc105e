/*
 * Runs bursts of chips that fly outward and then on to an end point. Play takes chips from the
 * pool and plans both phases of each at once. OnFrame hands the scaled time to Advance, which
 * moves the chips, reports the first arrival, gives arrived chips back and reports completion once
 * the list is empty. The pool must exist before Play, made by OnWake from the template or by
 * ReInitPool. Overlapping bursts share one list and so one completion.
 */
#include "game/effects/spawn_anim_ctrl.h"

#include <climits>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"
#include "framework/script_host/lua_function_helper.h"

namespace Game {
namespace {

constexpr Vector3 Up(0, 1, 0);
// Far more than a screen can show, and far less than would exhaust the memory.
constexpr std::int64_t MaxChipsOfABurst = 100'000;

float RandomUpTo(float most) { return RangeFloat{0, most}.Random(); }

Vector3 RandomInUnitCircle() {
  const float angle = RandomUpTo(2 * std::numbers::pi_v<float>);
  // Without the root the points would crowd at the centre: a draw of 0.25 gives a radius of 0.5,
  // whose circle holds a quarter of the area.
  return Vector3(std::cos(angle), std::sin(angle), 0) * std::sqrt(RandomUpTo(1));
}

}  // namespace

void SpawnAnimCtrl::Play(const std::vector<int>& chipCountList, Vector3 startPosition,
                         Vector3 endPosition) {
  // Checked before the first chip is made, so a refused call leaves a running burst untouched.
  CheckCounts(chipCountList);
  for (std::size_t kind = 0; kind < chipCountList.size(); ++kind) {
    for (int made = 0; made < chipCountList[kind]; ++made) {
      Chip chip{MakeChip(_materials[kind]), PlanFlight(startPosition, endPosition)};
      _chips.push_back(std::move(chip));
    }
  }
  _firstReached = false;
  _isPlaying = true;
  // A step of 0 puts the new chips at their start within this call. If there are no chips at all,
  // the completion callback is called at once.
  Advance(0);
}

void SpawnAnimCtrl::ReInitPool(SceneObject& chipTemplate) {
  DestroyPool();
  _chipPool = Make<InstancePool>(chipTemplate, INT_MAX);
}

// Repeated factors multiply: 0.5 twice leaves a quarter. Chips in flight keep the scales they were
// planned with.
void SpawnAnimCtrl::ScaleChip(float factor) {
  for (RangeFloat* range : {&startScale, &endScale}) {
    *range = {range->min * factor, range->max * factor};
  }
}

void SpawnAnimCtrl::OnWake() {
  if (_itemTemplate && !_chipPool) ReInitPool(*_itemTemplate);
}

void SpawnAnimCtrl::OnEnable() {
  // A burst that was not stopped flies on. The chips of one that OnDisable stopped are still
  // listed, and go back to the pool now.
  if (_isPlaying) return;
  for (const Chip& chip : std::exchange(_chips, {})) {
    if (_chipPool) _chipPool->Recycle(chip.object);
  }
}

void SpawnAnimCtrl::OnDisable() {
  if (_stopOnDisable) _isPlaying = false;
}

void SpawnAnimCtrl::OnFrame() {
  if (_isPlaying) Advance(Time::Delta() * timeScale);
}

// Not `OnDestroy`, since a script may give it a pool and callbacks before it has woken.
void SpawnAnimCtrl::OnDispose() {
  Behaviour::OnDispose();
  _isPlaying = false;
  DestroyPool();
  _onFirstReach = _onComplete = {};
}

void SpawnAnimCtrl::CheckCounts(const std::vector<int>& chipCountList) const {
  if (!_chipPool) Raise(ErrorKind::InvalidOperation, "there is no chip template, and so no pool");
  if (chipCountList.size() > _materials.size()) {
    Raise(ErrorKind::Argument, "{} kinds of chip, but only {} materials", chipCountList.size(),
          _materials.size());
  }
  std::int64_t total = 0;
  for (const int count : chipCountList) {
    if (count < 0) Raise(ErrorKind::Argument, "a count of {} chips is negative", count);
    total += count;
  }
  if (total > MaxChipsOfABurst) {
    Raise(ErrorKind::Argument, "a burst has at most {} chips, not {}", MaxChipsOfABurst, total);
  }
}

Ref<SceneObject> SpawnAnimCtrl::MakeChip(const Ref<Material>& material) {
  const Ref<SceneObject> chip = _chipPool->Retrive();
  chip->layer = LayerNumberOf(_layer);
  if (const auto renderers = chip->GetComponentsInChildren<MeshRenderer>(); !renderers.empty()) {
    renderers.front()->GetSceneObject().layer = chip->layer;
    renderers.front()->SetMaterial(material);
  }
  Transform& transform = chip->GetTransform();
  transform.SetParent(&GetTransform(), false);
  if (initRotation) transform.Rotate(Up * std::floor(RandomUpTo(360)));
  return chip;
}

SpawnAnimState SpawnAnimCtrl::PlanFlight(Vector3 start, Vector3 end) const {
  SpawnAnimState explode;
  explode.startPosition = start;
  // With a direction of (0, 50, 0) and a distance of 100, the chip ends within 100 of the point
  // that lies 50 above the start.
  explode.endPosition = start + RandomInUnitCircle() * explodeDistance.Random() + explodeDirection;
  explode.FlyAt(explodeSpeed.Random());
  explode.curve = _explodeCurve;
  explode.startScale = explode.endScale = startScale.Random();
  explode.rotationSpeed = Up * rotationSpeed.Random() * (RandomUpTo(1) < 0.5f ? -1.f : 1.f);

  explode.nextState = std::make_unique<SpawnAnimState>();
  SpawnAnimState& converge = *explode.nextState;
  converge.startPosition = explode.endPosition;
  converge.endPosition = end;
  converge.FlyAt(convergeSpeed.Random());
  converge.delay = convergeDelay;
  converge.curve = _convergeCurve;
  converge.rotationSpeed = explode.rotationSpeed;
  converge.startScale = explode.endScale;
  converge.endScale = endScale.Random();
  return explode;
}

void SpawnAnimCtrl::Advance(float step) {
  const std::vector<Ref<SceneObject>> arrived = MoveChips(step);
  // Kept because the callback below may replace the pool, and a chip may go back only to the one
  // it came from.
  const Ref<InstancePool> pool = _chipPool;
  if (!arrived.empty() && !std::exchange(_firstReached, true)) {
    LuaFunctionHelper::Call(_onFirstReach);
  }
  for (const Ref<SceneObject>& chip : arrived) {
    // After the callback has replaced the pool, these chips have none to go back to.
    if (chip) pool == _chipPool ? pool->Recycle(chip) : chip->Destroy();
  }
  // The flag is cleared before the call, so that a Play inside the callback can set it again and
  // keep its burst running.
  if (_chips.empty() && std::exchange(_isPlaying, false)) LuaFunctionHelper::Call(_onComplete);
}

std::vector<Ref<SceneObject>> SpawnAnimCtrl::MoveChips(float step) {
  std::vector<Ref<SceneObject>> arrived;
  for (auto& [object, state] : _chips) {
    if (!object) continue;
    state.Update(step);
    Transform& transform = object->GetTransform();
    transform.SetLocalPosition(state.position);
    transform.SetLocalScale(Vector3(state.scale));
    if (needRotation) transform.Rotate(state.rotationSpeed);
    if (!state.isCompleted()) continue;
    // Taken out first, since assigning to `state` replaces the nextState that owned this phase.
    // Time left over from the step is dropped, and the next phase starts at 0.
    if (const auto next = std::move(state.nextState)) {
      state = std::move(*next);
    } else {
      arrived.push_back(std::move(object));
    }
  }
  // Removes the arrived chips, whose reference was moved away above, and those whose object is
  // gone.
  std::erase_if(_chips, [](const Chip& chip) { return !chip.object; });
  return arrived;
}

void SpawnAnimCtrl::DestroyPool() {
  _chips.clear();
  if (const auto pool = std::exchange(_chipPool, nullptr)) pool->Destroy();
}

}  // namespace Game
