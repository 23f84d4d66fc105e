/*
 * Turns each call of a draw list into SDL vertices and indices and has SDL draw them over a black
 * background. `Paint` drives it: for each visible call it fetches the texture's upload, has
 * `Convert` fill the shared `_vertices` and `_indices`, and has `Submit` draw them, so both arrays
 * hold one call at a time. Uploads outlive a picture and are renewed when the texture's revision
 * moves. `PaintToTexture` sends a list down the same path, with a software renderer that writes
 * into a texture's memory.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/render/screen.h"

namespace Engine {
namespace {

// An upload is dropped once this many pictures have done without it.
constexpr std::uint64_t IdlePaints = 300;

// The screen counts y from the bottom and the output from the top, hence the flip: on a screen 100
// high, y = 25 lands three quarters of the way down `area`.
Vector2 ToOutput(Vector2 screenPoint, Rect area) {
  const Vector2 fraction = screenPoint / Screen::Size();
  return area.Min() + area.Size() * Vector2(fraction.x, 1 - fraction.y);
}

// The software renderer paints two neighbouring triangles that form a box as one plain copy. That
// is right only if the texture is neither turned nor mirrored, and whole texels are shown.
bool SuitsPlainCopy(std::span<const int, 3> triangle, const SDL_Vertex* vertices, Vector2 texels) {
  for (int i = 0; i < 3; ++i) {
    const SDL_Vertex& a = vertices[triangle[i]];
    const SDL_Vertex& b = vertices[triangle[(i + 1) % 3]];
    const Vector2 step(b.position.x - a.position.x, b.position.y - a.position.y);
    const Vector2 shown =
        Vector2(b.tex_coord.x - a.tex_coord.x, b.tex_coord.y - a.tex_coord.y) * texels;
    for (const int axis : {0, 1}) {
      // Along each axis on which an edge moves, the texture must advance the same way by about a
      // texel or more. An edge going 10 pixels right passes if it shows 10 texels to the right; a
      // mirrored one gives -10 and a quarter turn gives 0, and both fail.
      if (step[axis] != 0 && shown[axis] * glm::sign(step[axis]) < 0.99f) return false;
    }
  }
  return true;
}

}  // namespace

void Painter::Release::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }

void Painter::Release::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

Painter::Painter(SDL_Renderer* renderer) : _renderer(renderer) {
  if (!renderer) Raise(ErrorKind::InvalidOperation, "nothing can be drawn: {}", SDL_GetError());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  _isSoftware = info.flags & SDL_RENDERER_SOFTWARE;
}

// Defined here because destroying `_vertices` needs the whole of `SDL_Vertex`, which the header
// only declares. Members die in reverse order, so the textures go before their renderer.
Painter::~Painter() = default;

void Painter::Paint(const DrawList& list, Rect area) {
  SDL_Renderer* renderer = _renderer.get();
  // Counted before the calls are drawn, so that uploads used in this picture carry its number.
  ++_paintCount;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);

  for (const DrawList::Call& call : list.Calls()) {
    const DrawList::State& state = call.state;
    const glm::ivec2 from(glm::round(ToOutput(state.clip.Min(), area)));
    const glm::ivec2 to(glm::round(ToOutput(state.clip.Max(), area)));
    // The flip makes the clip's upper corner the smaller y. From (10, 90) to (50, 20) becomes x
    // 10, y 20, width 40, height 70.
    const SDL_Rect clip{from.x, to.y, to.x - from.x, from.y - to.y};
    if (SDL_RectEmpty(&clip)) continue;
    SDL_RenderSetClipRect(renderer, &clip);

    SDL_Texture* texture = state.texture ? Uploaded(*state.texture, state.isGrey) : nullptr;
    Convert(call, area);
    Submit(texture, false);
    // Each pass adds the same shape again. A glow of 2.5 makes three passes, with alpha scaled by
    // 1, 1 and 0.5. Scaling in place works because no factor but the last is below 1.
    for (float glow = state.glow; glow > 0; --glow) {
      for (SDL_Vertex& vertex : _vertices) vertex.color.a = Uint8(vertex.color.a * Clamp01(glow));
      Submit(texture, true);
    }
  }
  SDL_RenderPresent(renderer);
  // An upload last used in picture 10 goes at the end of picture 311.
  std::erase_if(_uploads, [this](const auto& entry) {
    return entry.second.lastUse + IdlePaints < _paintCount;
  });
}

Vector2 Painter::OutputSize() const {
  glm::ivec2 size{};
  SDL_GetRendererOutputSize(_renderer.get(), &size.x, &size.y);
  return size;
}

SDL_Texture* Painter::Uploaded(const Texture& texture, bool isGrey) {
  // The first use creates an empty entry here. Grey and coloured copies of one texture are
  // separate entries, each with its own revision.
  Upload& upload = _uploads[{texture.Id(), isGrey}];
  upload.lastUse = _paintCount;
  if (upload.texture && upload.revision == texture.Revision()) return upload.texture.get();
  if (!upload.texture) {
    upload.texture.reset(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                           texture.Height()));
    SDL_SetTextureScaleMode(upload.texture.get(), SDL_ScaleModeLinear);
  }
  upload.revision = texture.Revision();
  std::vector<Color32> grey(isGrey ? texture.Pixels().size() : 0);
  if (isGrey) std::ranges::transform(texture.Pixels(), grey.begin(), ToGrey);
  SDL_UpdateTexture(upload.texture.get(), nullptr, isGrey ? grey.data() : texture.Pixels().data(),
                    texture.Width() * sizeof(Color32));
  return upload.texture.get();
}

void Painter::Convert(const DrawList::Call& call, Rect area) {
  const Texture* texture = call.state.texture.Get();
  const bool copiesTexels = _isSoftware && texture;
  // The software renderer cuts off fractions, which would open seams and lose texels.
  const Vector2 nudge = copiesTexels ? 0.01f / texture->Size() : Vector2(0);
  _vertices.clear();
  for (const auto& [position, color, uv] : call.mesh.vertices) {
    const Vector2 exact = ToOutput(position, area);
    // Snapping to whole pixels gives corners at the same point the same result, so neighbours
    // still meet: 10.4 becomes 10 and 10.5 becomes 11.
    const Vector2 at = _isSoftware ? glm::floor(exact + 0.51f) : exact;
    _vertices.push_back({{at.x, at.y},
                         {color.r, color.g, color.b, color.a},
                         {Clamp01(uv.x + nudge.x), Clamp01(uv.y + nudge.y)}});
  }
  _indices.clear();
  for (std::size_t count = 0; const std::uint32_t index : call.mesh.indices) {
    _indices.push_back(static_cast<int>(index));
    // `count` follows the mesh's own indices and not the padding, which comes in threes, so the
    // last three entries are the triangle just finished.
    if (copiesTexels && ++count % 3 == 0 &&
        !SuitsPlainCopy(std::span(_indices).last<3>(), _vertices.data(), texture->Size())) {
      // An empty triangle keeps it apart from the next.
      _indices.insert(_indices.end(), 3, static_cast<int>(index));
    }
  }
}

// The mode is set on every call because a cached texture keeps the one from its last pass, which
// may have been additive. Without a texture, SDL takes the renderer's own draw mode instead.
void Painter::Submit(SDL_Texture* texture, bool adds) {
  const SDL_BlendMode mode = adds ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  texture ? SDL_SetTextureBlendMode(texture, mode)
          : SDL_SetRenderDrawBlendMode(_renderer.get(), mode);
  SDL_RenderGeometry(_renderer.get(), texture, _vertices.data(), static_cast<int>(_vertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
}

Ref<Texture> PaintToTexture(const DrawList& list) {
  const glm::ivec2 size(Screen::Size());
  const auto picture = Make<Texture>(size.x, size.y);
  // The surface borrows the texture's pixels and copies nothing, so painting writes straight into
  // `picture`, which has to outlive it.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(picture->EditPixels().data(), size.x, size.y, 32,
                                         size.x * sizeof(Color32), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  // The painter is a temporary, so its renderer is gone before the surface is freed.
  Painter(SDL_CreateSoftwareRenderer(surface.get())).Paint(list, Screen::Area());
  // Blending leaves rounding errors in the alpha channel.
  for (Color32& pixel : picture->EditPixels()) pixel.a = 255;
  return picture;
}

}  // namespace Engine
