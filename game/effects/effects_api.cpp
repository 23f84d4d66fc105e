/*
 * Describes the effect classes to the reflection module and defines how a RangeFloat crosses
 * between C++ and Lua. The Marshal specialization does the crossing by value, as a table with two
 * numbers. DeclareEffects then lists the types, and can name their private members because it is
 * their friend.
 */
#include <map>

#include "engine/reflect/module.h"
#include "game/effects/reward_item_view_holder.h"
#include "game/effects/spawn_anim_ctrl.h"
#include "game/effects/tap_show_item.h"
#include "game/game_module.h"

// Has to stand before DeclareEffects, since a specialization must be declared before the first use
// that would instantiate the general template.
template <>
struct Engine::Marshal<Game::RangeFloat> {
  using Range = Game::RangeFloat;

  // Any table matches, whatever its keys, and the requested fit makes no difference. The keys are
  // looked up only in Read.
  static bool Matches(LuaStack stack, int index, Fit) {
    return stack.TypeAt(index) == LuaStack::Type::Table;
  }
  static Range Read(LuaStack stack, int index) {
    if (!Matches(stack, index, Fit::Loose)) stack.Reject(index, "RangeFloat");
    const LuaTableRef table(stack, index);
    return {table.Get<float>("min"), table.Get<float>("max")};
  }
  // The range arrives as a copy, so a script that changes `min` in a startScale it has read
  // changes only its own table. To change the effect it has to assign the whole range back.
  static void Push(LuaStack stack, Range range) {
    Engine::Push(stack, std::map<std::string_view, float>{{"min", range.min}, {"max", range.max}});
  }
};

namespace Game {

void DeclareEffects(Module& module) {
  module.Enum<LayerName>("LayerName")
      .Hidden()
      .Value("Scene", LayerName::Scene)
      .Value("FullScreen", LayerName::FullScreen)
      .Value("Popup", LayerName::Popup)
      .Value("Top", LayerName::Top);

  module.Record<RangeFloat>("RangeFloat")
      .Field<&RangeFloat::min>("min")
      .Field<&RangeFloat::max>("max")
      .Method("New", [](float min, float max) {
        // Takes the bounds as they come, even in falling order, since Random interpolates between
        // them either way.
        return RangeFloat{min, max};
      });

  using Burst = SpawnAnimCtrl;
  // Play reads the speeds, distances, scales and the delay when it plans a burst, so new values
  // count from the next Play. Of the public fields, timeScale and needRotation are read in every
  // playing frame and so also act on chips already in flight.
  module.Class<Burst, Behaviour>("SpawnAnimCtrl")
      .Field<&Burst::_itemTemplate>("_itemTemplate")
      .Field<&Burst::_materials>("_materials")
      .Field<&Burst::_layer>("_layer")
      .Field<&Burst::_stopOnDisable>("_stopOnDisable")
      .Field<&Burst::_explodeCurve>("_explodeCurve")
      .Field<&Burst::_convergeCurve>("_convergeCurve")
      .PublicField<&Burst::timeScale>("timeScale")
      .PublicField<&Burst::initRotation>("initRotation")
      .PublicField<&Burst::needRotation>("needRotation")
      .PublicField<&Burst::startScale>("startScale")
      .PublicField<&Burst::endScale>("endScale")
      .PublicField<&Burst::rotationSpeed>("rotationSpeed")
      .PublicField<&Burst::explodeDirection>("explodeDirection")
      .PublicField<&Burst::explodeSpeed>("explodeSpeed")
      .PublicField<&Burst::explodeDistance>("explodeDistance")
      .PublicField<&Burst::convergeDelay>("convergeDelay")
      .PublicField<&Burst::convergeSpeed>("convergeSpeed")
      .Method<&Burst::Play>("Play")
      .Method<&Burst::OnFirstReach>("OnFirstReach")
      .Method<&Burst::OnComplete>("OnComplete")
      .Method<&Burst::ReInitPool>("ReInitPool")
      .Method<&Burst::ScaleChip>("ScaleChip");

  // The two tween durations can also be set by method, while the auto-hide time is declared only
  // as a field.
  module.Class<TapShowItem, Behaviour>("TapShowItem")
      .Field<&TapShowItem::_showScaleTweenGap>("_showScaleTweenGap")
      .Field<&TapShowItem::_hideScaleTweenGap>("_hideScaleTweenGap")
      .Field<&TapShowItem::_autoHideTime>("_autoHideTime")
      .Method<&TapShowItem::Show>("Show")
      .Method<&TapShowItem::Hide>("Hide")
      .Method<&TapShowItem::HideImmediately>("HideImmediately")
      .Method<&TapShowItem::IsShowing>("IsShowing")
      .Method<&TapShowItem::SetShowTweenDuration>("SetShowTweenDuration")
      .Method<&TapShowItem::SetHideTweenDuration>("SetHideTweenDuration");

  module.Class<SpecialScaleInfo>("SpecialScaleInfo")
      .Embedded()
      .Constructor<>()
      .PublicField<&SpecialScaleInfo::itemId>("itemId")
      .PublicField<&SpecialScaleInfo::scale>("scale");

  using Holder = RewardItemViewHolder;
  // Each part is declared twice, as a field under its C++ name and as a read-only member under a
  // capitalised one.
  module.Class<Holder, Behaviour>("RewardItemViewHolder")
      .Field<&Holder::_iconImage>("_iconImage")
      .Field<&Holder::_numText>("_numText")
      .Field<&Holder::_numPrefix>("_numPrefix")
      .Field<&Holder::_iconScale>("_iconScale")
      .Field<&Holder::_specialScaleInfos>("_specialScaleInfos")
      .ReadOnly<&Holder::_iconImage>("IconImage")
      .ReadOnly<&Holder::_numText>("NumText")
      .ReadOnly<&Holder::_numPrefix>("NumPrefix")
      .ReadOnly<&Holder::_iconScale>("IconScale")
      .ReadOnly<&Holder::_specialScaleInfos>("SpecialScaleInfos");

  module.Class<RendererLayerChecker, Behaviour>("RendererLayerChecker")
      .Field<&RendererLayerChecker::_layer>("_layer");
}

}  // namespace Game
