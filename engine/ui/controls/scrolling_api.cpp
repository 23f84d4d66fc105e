/*
 * Binds the scroll view, its movement type and the pager to names in the reflection module;
 * members are template arguments, so a rename in C++ fails to compile until it is followed here,
 * while the quoted names are plain strings that no compiler checks.
 */
#include "engine/reflect/module.h"
#include "engine/ui/controls/scroll_snap.h"

namespace Engine {

void DeclareScrolling(Module& module) {
  module.Enum<MovementType>("MovementType")
      .Value("Unrestricted", MovementType::Unrestricted)
      .Value("Elastic", MovementType::Elastic)
      .Value("Clamped", MovementType::Clamped);

  // The normalized positions go through setters that bring the layout up to date and stop the
  // axis. The public fields name the members themselves, with no setter to react to a change.
  module.Class<ScrollView, Behaviour>("ScrollView")
      .PublicField<&ScrollView::content>("content")
      .PublicField<&ScrollView::viewport>("viewport")
      .PublicField<&ScrollView::horizontal>("horizontal")
      .PublicField<&ScrollView::vertical>("vertical")
      .PublicField<&ScrollView::movementType>("movementType")
      .PublicField<&ScrollView::elasticity>("elasticity")
      .PublicField<&ScrollView::inertia>("inertia")
      .PublicField<&ScrollView::decelerationRate>("decelerationRate")
      .PublicField<&ScrollView::scrollSensitivity>("scrollSensitivity")
      .Property<&ScrollView::velocity>("velocity")
      .Property<&ScrollView::NormalizedPosition, &ScrollView::SetNormalizedPosition>(
          "normalizedPosition")
      .Property<&ScrollView::HorizontalNormalizedPosition,
                &ScrollView::SetHorizontalNormalizedPosition>("horizontalNormalizedPosition")
      .Property<&ScrollView::VerticalNormalizedPosition,
                &ScrollView::SetVerticalNormalizedPosition>("verticalNormalizedPosition")
      .ReadOnly<&ScrollView::onValueChanged>("onValueChanged")
      .Method<&ScrollView::StopMovement>("StopMovement");

  // `currentPage` is bound with its getter alone, so here a page is turned through `GoToScreen`,
  // which glides there. The events are read-only, as their members are const references that
  // cannot be replaced.
  module.Class<ScrollSnap, Behaviour>("ScrollSnap")
      .PublicField<&ScrollSnap::startingScreen>("startingScreen")
      .PublicField<&ScrollSnap::pageStep>("pageStep")
      .PublicField<&ScrollSnap::transitionSpeed>("transitionSpeed")
      .PublicField<&ScrollSnap::swipeVelocityThreshold>("swipeVelocityThreshold")
      .PublicField<&ScrollSnap::maskArea>("maskArea")
      .Property<&ScrollSnap::CurrentPage>("currentPage")
      .ReadOnly<&ScrollSnap::onSelectionChangeStart>("onSelectionChangeStart")
      .ReadOnly<&ScrollSnap::onSelectionPageChanged>("onSelectionPageChanged")
      .ReadOnly<&ScrollSnap::onSelectionChangeEnd>("onSelectionChangeEnd")
      .Method<&ScrollSnap::GoToScreen>("GoToScreen")
      .Method<&ScrollSnap::Refresh>("Refresh");
}

}  // namespace Engine
