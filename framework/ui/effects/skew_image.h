// An image whose corners can each be moved.
#pragma once

#include "engine/ui/graphics/image.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class SkewImage final : public Image {
 public:
  Vector3 OffsetLeftBottom() const { return _offsetLeftBottom; }
  void SetOffsetLeftBottom(Vector3 offset) { ChangeLook(_offsetLeftBottom, offset); }
  Vector3 OffsetRightBottom() const { return _offsetRightBottom; }
  void SetOffsetRightBottom(Vector3 offset) { ChangeLook(_offsetRightBottom, offset); }
  Vector3 OffsetLeftTop() const { return _offsetLeftTop; }
  void SetOffsetLeftTop(Vector3 offset) { ChangeLook(_offsetLeftTop, offset); }
  Vector3 OffsetRightTop() const { return _offsetRightTop; }
  void SetOffsetRightTop(Vector3 offset) { ChangeLook(_offsetRightTop, offset); }

 private:
  // Meant for a simple image: of any other, all vertices from the fourth on move together.
  void PopulateMesh(Mesh& mesh) override {
    Image::PopulateMesh(mesh);
    const Vector3 offsets[] = {_offsetLeftBottom, _offsetLeftTop, _offsetRightTop,
                               _offsetRightBottom};
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
      mesh.vertices[i].position += offsets[std::min<std::size_t>(i, 3)];
    }
  }

  Vector3 _offsetLeftBottom{};
  Vector3 _offsetRightBottom{};
  Vector3 _offsetLeftTop{};
  Vector3 _offsetRightTop{};
};

}  // namespace DODuzuvozav
