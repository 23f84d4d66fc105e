/*
 * Builds the mesh of a bordered, straight-filled image by cutting its nine-slice grid at the fill
 * amount; other cases go to the base image.
 */
#include "game/graphics/image_fill_extend.h"

#include <algorithm>

namespace Game {

void ImageFillExtend::PopulateMesh(Mesh& mesh) {
  // The comparison relies on the horizontal and vertical methods coming first in the enum.
  const bool isStraightFill =
      Type() == ImageType::Filled && GetFillMethod() <= FillMethod::Vertical;
  if (m_SlicedClipMode && isStraightFill && HasBorder()) return GenerateFilledSlicedSprite(mesh);
  Image::PopulateMesh(mesh);
}

void ImageFillExtend::GenerateFilledSlicedSprite(Mesh& mesh) const {
  const int axis = GetFillMethod() == FillMethod::Horizontal ? AxisX : AxisY;
  const bool fromHighEnd = FillOrigin() == 1;
  NineSlice slices = Slices();
  auto& [positions, uvs] = slices;
  // From 0 to 100 with a fill of 0.3, the cut is at 30, or at 70 when filling from the high end.
  const float cut =
      Lerp(positions[0][axis], positions[3][axis], fromHighEnd ? 1 - FillAmount() : FillAmount());

  // Only the outer bands get new texture coordinates; the centre keeps its own and is squeezed.
  // This must precede the clamping below, which overwrites the positions read here.
  for (const int border : {0, 2}) {
    const float low = positions[border][axis];
    const float high = positions[border + 1][axis];
    // The strict test also rules out a band of zero width, which would divide by zero below.
    if (!(low < cut && cut < high)) continue;
    // A border from 0 to 20 cut at 5 keeps the first quarter of its texture range, or the last
    // three quarters when filled from the high end.
    uvs[fromHighEnd ? border : border + 1][axis] =
        Lerp(uvs[border][axis], uvs[border + 1][axis], (cut - low) / (high - low));
  }
  // A band beyond the cut is left with no size, and so is not drawn.
  for (Vector2& line : positions) {
    line[axis] = fromHighEnd ? std::max(line[axis], cut) : std::min(line[axis], cut);
  }
  slices.AddTo(mesh, Color32::From(GetColor()), FillCenter());
}

}  // namespace Game
