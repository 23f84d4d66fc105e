// Names the parts of a reward item's view for the scripts.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "game/game.h"

namespace Game {

// The icon's scale for one item.
struct SpecialScaleInfo final : Object {
  int itemId = 0;
  float scale = 0;
};

class RewardItemViewHolder final : public Behaviour {
  friend void DeclareEffects(Module& module);

  Ref<Image> _iconImage;
  Ref<Text> _numText;
  std::string _numPrefix;
  float _iconScale = 1;
  std::vector<Ref<SpecialScaleInfo>> _specialScaleInfos;
};

}  // namespace Game
