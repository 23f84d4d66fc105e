// A picture as a series of draw calls. The shaders are applied here, as changes to the geometry.
#pragma once

#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/assets/texture.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine {

class DrawList {
 public:
  struct Placement {
    glm::mat4 toScreen{1};
    // Either may be null.
    Texture* texture = nullptr;
    const Material* material = nullptr;
    Color tint = Color::White();
    Rect clip;
    // Screen pixels to a canvas unit.
    float scaleFactor = 1;
    // Moves the mesh's origin to a whole pixel, which keeps glyphs sharp.
    bool snapsToPixels = false;
  };

  // What neighbouring meshes must share to be one call.
  struct State {
    Ref<Texture> texture;
    Rect clip;
    bool isGrey = false;
    // How many times the triangles' own light is added on top of them.
    float glow = 0;

    bool operator==(const State&) const = default;
  };

  // Its mesh is in screen pixels, with texture coordinates from 0 to 1.
  struct Call {
    State state;
    Mesh mesh;
  };

  // Keeps the memory for the next picture.
  void Clear();
  // What lies wholly outside its clip is left out, and so is what is not finite.
  void Add(const Mesh& mesh, const Placement& placement);

  std::span<const Call> Calls() const { return {_calls.data(), _count}; }

 private:
  bool Place(const Mesh& mesh, const Placement& placement, bool isGrey);
  template <class Cut>
  void CutTriangles(const Cut& cut);
  void ShiftTexture(Vector2 offset);
  void CutHole(Vector2 centre, float radius, Rect clip);
  void Append(State state);

  std::vector<Call> _calls;
  std::size_t _count = 0;
  Mesh _placed;
  Mesh _pieces;
};

// A colour's brightness in all three channels.
Color32 ToGrey(Color32 color);

}  // namespace Engine
