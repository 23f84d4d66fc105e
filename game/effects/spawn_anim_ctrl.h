// The reward effect: chips burst out of one point and then fly to another. Positions are in this
// object's own space. The callbacks may start the next burst, replace the pool or destroy it all.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/script/lua_ref.h"
#include "framework/ui/holders/instance_pool.h"
#include "game/effects/layer_name.h"
#include "game/effects/range_float.h"
#include "game/effects/spawn_anim_state.h"

namespace Game {

class SpawnAnimCtrl final : public Behaviour {
 public:
  // Makes `chipCountList[i]` chips with material i. The chips of a running burst fly on.
  void Play(const std::vector<int>& chipCountList, Vector3 startPosition, Vector3 endPosition);

  void OnFirstReach(LuaFunctionRef f) { _onFirstReach = std::move(f); }
  void OnComplete(LuaFunctionRef f) { _onComplete = std::move(f); }

  // The chips in flight are forgotten, and stay where they are.
  void ReInitPool(SceneObject& chipTemplate);
  void ScaleChip(float factor);

  float timeScale = 1;
  // Both turn a chip about its up axis.
  bool initRotation = true;
  bool needRotation = true;
  RangeFloat startScale{1, 1};
  RangeFloat endScale{1, 1};
  RangeFloat rotationSpeed;
  Vector3 explodeDirection{};
  RangeFloat explodeSpeed;
  RangeFloat explodeDistance;
  float convergeDelay = 0;
  RangeFloat convergeSpeed;

 private:
  friend void DeclareEffects(Module& module);

  struct Chip {
    Ref<SceneObject> object;
    SpawnAnimState state;
  };

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnDispose() override;

  void CheckCounts(const std::vector<int>& chipCountList) const;
  Ref<SceneObject> MakeChip(const Ref<Material>& material);
  SpawnAnimState PlanFlight(Vector3 start, Vector3 end) const;
  void Advance(float step);
  // Moves every chip, and takes those that have arrived off the list.
  std::vector<Ref<SceneObject>> MoveChips(float step);
  void DestroyPool();

  Ref<SceneObject> _itemTemplate;
  std::vector<Ref<Material>> _materials;
  LayerName _layer = LayerName::Scene;
  bool _stopOnDisable = true;
  Ref<AnimationCurve> _explodeCurve;
  Ref<AnimationCurve> _convergeCurve;

  Ref<InstancePool> _chipPool;
  std::vector<Chip> _chips;
  bool _isPlaying = false;
  bool _firstReached = false;
  LuaFunctionRef _onFirstReach;
  LuaFunctionRef _onComplete;
};

}  // namespace Game
