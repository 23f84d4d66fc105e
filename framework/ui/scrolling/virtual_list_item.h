// The component on each view of a `VirtualList`.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/ui/canvas/ui_behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class VirtualListItem final : public UIBehaviour {
 public:
  // Its layout element's preferred size, or else its size delta, and the spacing.
  float CalculateSize(float spacing, bool vertical);
  // As last calculated.
  float Size() const { return _size; }

  // The list sets these two for the scripts, and does not read them back.
  int index = 0;
  int prefabIndex = 0;
  // What the script gave when the view was made.
  LuaTableRef luaTarget;

 private:
  void OnDispose() override;

  float _size = 0;
};

}  // namespace DODuzuvozav
