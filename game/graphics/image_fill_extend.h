// An image that can show a nine-slice sprite partly filled along one axis, for bars whose ends are
// rounded or decorated: a border that is cut is clipped, and a cut in the centre only shortens it.
#pragma once

#include "engine/ui/graphics/image.h"
#include "game/game.h"

namespace Game {

class ImageFillExtend final : public Image {
 public:
  bool SlicedClipMode() const { return m_SlicedClipMode; }
  void SetSlicedClipMode(bool on) { ChangeLook(m_SlicedClipMode, on); }

 private:
  void PopulateMesh(Mesh& mesh) override;
  void GenerateFilledSlicedSprite(Mesh& mesh) const;

  bool m_SlicedClipMode = false;
};

}  // namespace Game
