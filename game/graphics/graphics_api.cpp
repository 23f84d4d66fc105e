/*
 * Registers four graphics components with the script module, pairing script-side names with C++
 * members. Some entries bind a member directly, while others go through a setter or a small
 * adapter, so the choice decides which side effects a script's write has.
 */
#include "engine/reflect/module.h"
#include "game/game_module.h"
#include "game/graphics/brightness_breathe.h"
#include "game/graphics/hole_drawer.h"
#include "game/graphics/image_fill_extend.h"
#include "game/graphics/masked_move_add_ctrl.h"

namespace Game {

void DeclareGameGraphics(Module& module) {
  module.Class<ImageFillExtend, Image>("ImageFillExtend")
      .Field<&ImageFillExtend::SlicedClipMode, &ImageFillExtend::SetSlicedClipMode>(
          "m_SlicedClipMode");

  // An omitted `boxPath` arrives as nullopt and is passed on as an empty path, which makes the
  // breathing work below the object itself.
  module.Class<BrightnessBreathe, Behaviour>("BrightnessBreathe")
      .Method("PlayBreathe",
              [](BrightnessBreathe& self, float lower, float upper, float duration,
                 std::optional<std::string_view> boxPath) {
                self.PlayBreathe(lower, upper, duration, boxPath.value_or(""));
              })
      .Method<&BrightnessBreathe::Stop>("Stop");

  // Both members are private and can be named here because the class declares this function a
  // friend.
  module.Class<MaskedMoveAddCtrl, Behaviour>("MaskedMoveAddCtrl")
      .Field<&MaskedMoveAddCtrl::m_Mat>("m_Mat")
      .Field<&MaskedMoveAddCtrl::m_MainTexOffset>("m_MainTexOffset");

  // Centre and radius are written through their setters, which end in SetCenterRadius and so mark
  // the hole for rewriting.
  module.Class<HoleDrawer, Behaviour>("HoleDrawer")
      .Field<&HoleDrawer::Center, &HoleDrawer::SetCenter>("m_Center")
      .Field<&HoleDrawer::Radius, &HoleDrawer::SetRadius>("m_Radius")
      .Property<&HoleDrawer::Center, &HoleDrawer::SetCenter>("center")
      .Property<&HoleDrawer::Radius, &HoleDrawer::SetRadius>("radius")
      .Method<&HoleDrawer::SetCenterRadius>("SetCenterRadius")
      .Method<&HoleDrawer::IsRaycastLocationValid>("IsRaycastLocationValid");
}

}  // namespace Game
