/*
 * Declares the asset classes to the reflection module, under the names by which they are reached
 * through it. Members that already fit are bound directly, and lambdas adapt the others, mostly to
 * carry raw bytes as a ByteArray. DeclareAssets begins with the base class, whose name and Destroy
 * the others build on, and leaves the images to a helper.
 */
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/assets/sprite_atlas.h"
#include "engine/reflect/module.h"

namespace Engine {
namespace {

void DeclareImages(Module& module) {
  module.Class<Texture, Asset>("Texture")
      .Constructor<int, int>()
      .Method("Decode", [](ByteArray file) { return Texture::Decode(file.bytes); })
      .Property<&Texture::Width>("width")
      .Property<&Texture::Height>("height")
      .Method("GetPixel", [](Texture& self, int x, int y) { return self.GetPixel(x, y).ToColor(); })
      .Method<&Texture::SetPixel>("SetPixel")
      .Method("EncodeToPNG", [](Texture& self) { return ByteArray{self.EncodeToPNG()}; })
      .Method("EncodeToJPG", [](Texture& self) { return ByteArray{self.EncodeToJPG()}; });

  module.Record<SpriteSettings>("SpriteSettings")
      .Field<&SpriteSettings::pivot>("pivot")
      .Field<&SpriteSettings::pixelsPerUnit>("pixelsPerUnit")
      .Field<&SpriteSettings::border>("border");

  // Create has two forms: one takes the whole texture with default settings, the other a rectangle
  // and perhaps a pivot.
  module.Class<Sprite, Asset>("Sprite")
      .Method("Create", [](Texture& texture) { return Sprite::Create(texture); })
      .Method("Create",
              [](Texture& texture, Rect rect, std::optional<Vector2> pivot) {
                // The braces fill the first member of the settings, so the pivot has to stay
                // first. The other members keep their defaults, and a missing pivot is taken from
                // a default SpriteSettings.
                return Sprite::Create(texture, rect, {pivot.value_or(SpriteSettings().pivot)});
              })
      .Property<&Sprite::GetTexture>("texture")
      .Property<&Sprite::GetRect>("rect")
      .Property<&Sprite::Pivot>("pivot")
      .Property<&Sprite::PixelsPerUnit>("pixelsPerUnit");

  module.Class<SpriteAtlas, Asset>("SpriteAtlas")
      .Property<&SpriteAtlas::SpriteCount>("spriteCount")
      .Method<&SpriteAtlas::GetSprite>("GetSprite");
}

}  // namespace

void DeclareAssets(Module& module) {
  module.Class<Asset>("Asset").Property<&Asset::name>("name").Method<&Asset::Destroy>("Destroy");
  // The text leaves out a byte order mark, while the bytes are the whole file. The plus turns the
  // lambda into a function pointer for the template argument.
  module.Class<TextAsset, Asset>("TextAsset")
      .Property<&TextAsset::Text>("text")
      .Property<+[](TextAsset& self) { return ByteArray{self.Bytes()}; }>("bytes");
  module.Class<Font, Asset>("Font");
  module.Class<AssetBundleManifest, Asset>("AssetBundleManifest");
  DeclareImages(module);
}

}  // namespace Engine
