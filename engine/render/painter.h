// Paints draw lists through one of SDL's renderers, and keeps the textures that it has uploaded.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/render/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace Engine {

class Painter {
 public:
  // Takes the renderer over; raises an error with SDL's message for a null one.
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();

  // Shows the screen in `area`, which is in the output's pixels from its top left; black elsewhere.
  void Paint(const DrawList& list, Rect area);

  Vector2 OutputSize() const;

 private:
  struct Release {
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
  };

  struct Upload {
    std::unique_ptr<SDL_Texture, Release> texture;
    std::uint64_t revision = 0;
    std::uint64_t lastUse = 0;
  };

  SDL_Texture* Uploaded(const Texture& texture, bool isGrey);
  void Convert(const DrawList::Call& call, Rect area);
  void Submit(SDL_Texture* texture, bool adds);

  std::unique_ptr<SDL_Renderer, Release> _renderer;
  bool _isSoftware = false;
  std::uint64_t _paintCount = 0;
  // By the texture's id, and whether it is the grey copy.
  std::map<std::pair<std::uint64_t, bool>, Upload> _uploads;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
};

// The picture at the size of the device's screen. It needs no display.
Ref<Texture> PaintToTexture(const DrawList& list);

}  // namespace Engine
