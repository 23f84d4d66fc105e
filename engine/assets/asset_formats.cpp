/*
 * Maps an extension or a packer's name to the function that turns a file's bytes into an asset.
 * Most formats go through Read, which runs their maker under the source's label and names the
 * result. The two document formats parse YAML and hand the references in it to the source's
 * resolver. Atlas settings make a round trip: DescribeAtlas writes the list that FromAtlas takes
 * apart.
 */
#include "engine/assets/asset_formats.h"

#include <algorithm>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/audio/audio_clip.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/modules.h"

namespace Engine {
namespace {

// The maker is a template argument, so that each format gets a plain function that fits the
// pointer in AssetFormat.
template <Ref<Asset> (*MakeAsset)(AssetSource&)>
Ref<Object> Read(AssetSource& source) {
  Ref<Asset> asset;
  ReadingFrom(source.label, [&] { asset = MakeAsset(source); });
  asset->name = source.name;
  return asset;
}

template <class T>
Ref<Asset> FromBytes(AssetSource& source) {
  // The bytes are moved out, not copied, so a source serves for one read.
  return Make<T>(std::move(source.bytes));
}

DataNode SettingsOf(const AssetSource& source) {
  return source.settings.empty() ? DataNode() : DataNode::ParseYaml(source.settings, "settings");
}

Ref<Texture> TextureOf(const AssetSource& source) {
  const auto texture = Texture::Decode(source.bytes);
  texture->name = source.name;
  return texture;
}

Ref<Asset> FromImage(AssetSource& source) {
  return Sprite::Create(*TextureOf(source), Decode<SpriteSettings>(SettingsOf(source)));
}

// Images of more blocks of 8 x 8 pixels than one of 128 x 128 are decoded on a worker however small
// their files: a flat colour compresses a thousand times, and a JPEG's scans take few bytes each
// and visit every block, of which a narrow image has more than its pixels over 64.
bool IsLargeImage(std::string_view bytes) {
  // Sides that cannot be read count as not large.
  const auto sides = Texture::ReadSides(bytes);
  const auto blocks = [](std::uint64_t pixels) { return (pixels + 7) / 8; };
  // A partial block counts as a whole one. An image of 128 x 128 has 16 * 16 = 256 blocks and is
  // not large, while one of 1 x 2049 has 1 * 257 and is, though its pixels over 64 come to about
  // 32.
  return sides && blocks(sides->width) * blocks(sides->height) > 16 * 16;
}

Ref<Asset> FromAtlas(AssetSource& source) {
  // One texture is decoded for the whole atlas, and each sprite is a rectangle of it.
  const auto texture = TextureOf(source);
  std::vector<Ref<Sprite>> sprites;
  for (const DataNode& entry : SettingsOf(source).items) {
    if (entry.items.size() != 3) entry.Reject("expected [name, rect, settings]");
    sprites.push_back(Sprite::Create(*texture, Decode<Rect>(entry.items[1]),
                                     Decode<SpriteSettings>(entry.items[2])));
    sprites.back()->name = entry.items[0].text;
  }
  return Make<SpriteAtlas>(texture, std::move(sprites));
}

Ref<Asset> FromSound(AssetSource& source) { return AudioClip::Decode(source.bytes); }

Ref<Object> ReadView(AssetSource& source) {
  const auto view = BuildViewTemplate(DataNode::ParseYaml(source.bytes, source.label), source.label,
                                      source.resolve);
  // A name that the view gives itself wins over that of the file.
  if (view->name.empty()) view->name = source.name;
  return view;
}

Ref<Object> ReadDescribed(AssetSource& source) {
  const DataNode document = DataNode::ParseYaml(source.bytes, source.label);
  Ref<Object> object;
  ReadingFrom(source.label, [&] {
    // The document has a single key, which is the class, and the value under it holds the fields.
    if (!document.IsMapping() || document.items.size() != 1) {
      document.Reject("expected Class: {fields}");
    }
    const DataNode& fields = document.items.front();
    const TypeInfo* type = Modules::FindCreatable(fields.key);
    // A component can be created too, but is refused here with the same error as an unknown class.
    if (!type || type->IsA(TypeOf<Component>())) fields.Reject("there is no such asset class");
    object = type->Create();
    // The class need not be an asset, and what is none gets no name.
    if (const auto asset = object.As<Asset>()) asset->name = source.name;
    LoadFields(*object, fields, {.resolve = [&](const DataNode& reference, const TypeInfo& wanted) {
      return ResolveReference(reference, wanted, nullptr, source.resolve);
    }});
  });
  return object;
}

// The columns are the name, the reader, whether it is a document, and the test for slow files. A
// row that leaves out the last two may be read on any thread and is judged by its size alone.
constexpr AssetFormat Formats[] = {
    {".view", &ReadView, true},
    {".asset", &ReadDescribed, true},
    {".png", &Read<&FromImage>, false, &IsLargeImage},
    {".jpg", &Read<&FromImage>, false, &IsLargeImage},
    {".ttf", &Read<&FromBytes<Font>>},
    {".wav", &Read<&FromSound>},
    {".ogg", &Read<&FromSound>},
    {".txt", &Read<&FromBytes<TextAsset>>},
    {".bytes", &Read<&FromBytes<TextAsset>>},
    {".json", &Read<&FromBytes<TextAsset>>},
    {AssetFormat::Atlas, &Read<&FromAtlas>, false, &IsLargeImage},
    {AssetFormat::Manifest, &Read<&FromBytes<AssetBundleManifest>>},
};

}  // namespace

const AssetFormat* AssetFormat::Find(std::string_view name) {
  // The match is exact, so ".PNG" finds nothing. The pointer is into the constant table and stays
  // valid.
  const AssetFormat* found = std::ranges::find(Formats, name, &AssetFormat::name);
  return found == std::end(Formats) ? nullptr : found;
}

std::string DescribeAtlas(const SpriteAtlas& atlas) {
  DataNode list = DataNode::Sequence();
  for (const Ref<Sprite>& sprite : atlas.Sprites()) {
    // The order is that of the items FromAtlas reads: 0 is the name, 1 the rectangle, 2 the
    // settings.
    list.items.emplace_back(DataNode::Sequence()).items = {
        DataNode::Text(sprite->name), Codec<Rect>::Save(sprite->GetRect()),
        Codec<SpriteSettings>::Save({sprite->Pivot(), sprite->PixelsPerUnit(), sprite->Border()})};
  }
  // JSON is also YAML, so SettingsOf can parse this text.
  return list.ToJson();
}

}  // namespace Engine
