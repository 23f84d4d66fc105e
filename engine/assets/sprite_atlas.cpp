/*
 * Copies sprites into one shared texture and finds them there by name. Pack sorts the cells by
 * height, tries ever larger sheets until Arrange makes them fit, and only then creates the texture
 * and copies the pixels. The atlas owns the sheet and the copies, and destroys them when it is
 * disposed of.
 */
#include "engine/assets/sprite_atlas.h"

#include <algorithm>

namespace Engine {
namespace {

// Each sprite's edge is repeated once around it, so that filtering never reads a neighbour.
constexpr int Margin = 1;

// The width and height include the margin on both sides.
struct Cell {
  Ref<Sprite> sprite;
  int width;
  int height;
  int x = 0;
  int y = 0;
};

// Fills shelves from left to right, and gives the size that they take.
glm::ivec2 Arrange(std::vector<Cell>& cells, int shelfWidth) {
  // Not zero, so that an empty list still gives a texture of one pixel.
  glm::ivec2 used{1, 1};
  glm::ivec2 next{0, 0};
  for (Cell& cell : cells) {
    // A new shelf starts above all that is placed so far. With a shelf of 64, widths of 30 and 30
    // share one and a further 20 starts the next. A cell too wide for an empty shelf is placed
    // anyway, and the size then tells Pack to try a larger side.
    if (next.x > 0 && next.x + cell.width > shelfWidth) next = {0, used.y};
    cell.x = next.x;
    cell.y = next.y;
    next.x += cell.width;
    used = glm::max(used, {next.x, next.y + cell.height});
  }
  return used;
}

Ref<Sprite> CopyInto(Texture& sheet, const Cell& cell) {
  const Sprite& sprite = *cell.sprite;
  const Texture& source = *sprite.GetTexture();
  const glm::ivec2 origin(sprite.GetRect().Min());
  const glm::ivec2 size(cell.width - 2 * Margin, cell.height - 2 * Margin);
  for (int y = 0; y < cell.height; ++y) {
    for (int x = 0; x < cell.width; ++x) {
      // For a sprite 4 pixels wide, x runs from 0 to 5 and reads columns 0, 0, 1, 2, 3, 3.
      const glm::ivec2 from = origin + glm::clamp(glm::ivec2(x, y) - Margin, {0, 0}, size - 1);
      sheet.SetPixel(cell.x + x, cell.y + y, source.GetPixel(from.x, from.y));
    }
  }
  const Vector2 corner(cell.x + Margin, cell.y + Margin);
  const auto copy = Sprite::Create(sheet, Rect::FromCorners(corner, corner + Vector2(size)),
                                   {sprite.Pivot(), sprite.PixelsPerUnit(), sprite.Border()});
  // The constructor gave it the sheet's name, but the atlas looks sprites up by their own.
  copy->name = sprite.name;
  return copy;
}

}  // namespace

SpriteAtlas::SpriteAtlas(Ref<Texture> texture, std::vector<Ref<Sprite>> sprites)
    : _texture(std::move(texture)), _sprites(std::move(sprites)) {
  std::ranges::stable_sort(_sprites, [](auto& a, auto& b) { return a->name < b->name; });
  // Entry i is the name of sprite i, and GetSprite turns a position in one list into the other.
  for (const Ref<Sprite>& sprite : _sprites) _names.push_back(sprite->name);
}

Ref<SpriteAtlas> SpriteAtlas::Pack(const std::vector<Ref<Sprite>>& sprites) {
  std::vector<Cell> cells;
  for (const Ref<Sprite>& sprite : sprites) {
    const glm::ivec2 size = glm::ivec2(glm::ceil(sprite->GetRect().Size())) + 2 * Margin;
    cells.push_back({sprite, size.x, size.y});
  }
  std::ranges::stable_sort(cells, std::greater(), &Cell::height);

  // The narrowest sheet that is no taller than it may be wide.
  for (int side = 64; side <= Texture::MaxSide; side *= 2) {
    // Places every cell afresh, so nothing remains of a narrower attempt.
    const glm::ivec2 size = Arrange(cells, side);
    if (size.x > side || size.y > side) continue;
    const auto sheet = Make<Texture>(size.x, size.y);
    std::vector<Ref<Sprite>> copies;
    for (const Cell& cell : cells) copies.push_back(CopyInto(*sheet, cell));
    return Make<SpriteAtlas>(sheet, std::move(copies));
  }
  Raise(ErrorKind::Format, "the images do not fit in {0} x {0} pixels", Texture::MaxSide);
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  // Needs the sorted names. Of several equal ones it finds the first.
  const auto found = std::ranges::lower_bound(_names, spriteName);
  if (found == _names.end() || *found != spriteName) return nullptr;
  return _sprites[found - _names.begin()].Get();
}

void SpriteAtlas::OnDispose() {
  for (const Ref<Sprite>& sprite : _sprites) {
    if (sprite) sprite->Destroy();
  }
  if (_texture) _texture->Destroy();
}

}  // namespace Engine
