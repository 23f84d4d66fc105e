// What scripts call on both kinds of skeletal-animation component. An absent one has no animations.
#pragma once

#include <string_view>

#include "engine/animation/skeletal_animation.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Both wait on the routine host, and so outlast the component.
namespace SkeletonWaits {

// For the entry now on track 0 to complete or end; without one the function is called at once.
void ForComplete(SkeletonState& state, LuaFunctionRef function);
void ForEvent(SkeletonState& state, std::string eventName, LuaFunctionRef function);

}  // namespace SkeletonWaits

template <class Player>
class SkeletonExtensions {
 public:
  static bool HasAnimation(const Ref<Player>& player, std::string_view name) {
    return Find(player, name) != nullptr;
  }

  static float GetAnimationDuration(const Ref<Player>& player, std::string_view name) {
    const SkeletonClip* animation = Find(player, name);
    return animation ? animation->duration : 0;
  }

  // On track 0. Gives none, and changes nothing, when there is no such animation.
  static Ref<TrackEntry> PlayAnimation(const Ref<Player>& player, std::string_view name,
                                       bool loop) {
    if (!HasAnimation(player, name)) return nullptr;
    player->animationName = name;
    return player->RequireState().SetAnimation(0, name, loop);
  }

  static void WaitForAnimationComplete(Player& player, LuaFunctionRef function) {
    SkeletonWaits::ForComplete(player.RequireState(), std::move(function));
  }

  static void WaitForAnimationEvent(Player& player, std::string name, LuaFunctionRef function) {
    SkeletonWaits::ForEvent(player.RequireState(), std::move(name), std::move(function));
  }

 private:
  static const SkeletonClip* Find(const Ref<Player>& player, std::string_view name) {
    const SkeletonData* data = player ? player->GetSkeletonData().Get() : nullptr;
    return data ? data->FindAnimation(name) : nullptr;
  }
};

using SkeletalAnimationExtensions = SkeletonExtensions<SkeletalAnimation>;
using SkeletalUIAnimationExtensions = SkeletonExtensions<SkeletalUIAnimation>;

}  // namespace DODuzuvozav
