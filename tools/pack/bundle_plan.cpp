/*
 * Sorts a project's scripts and assets into named bundles, refusing what could not be told apart
 * at load time, and then writes the bundles out one by one. The constructor does all the planning:
 * scripts and assets fill the shared maps first, and then the documents are parsed to resolve the
 * assets they name. Build leaves the plan as it is and reads the files through the project, which
 * is held by reference and must outlive the plan.
 */
#include "tools/pack/bundle_plan.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/asset_formats.h"
#include "engine/device/files.h"
#include "engine/reflect/codec.h"
#include "engine/script/state/lua_state.h"
#include "framework/content/assets/bundle_naming.h"
#include "framework/script_host/lua_loader.h"

namespace DODuzuvozav::Packer {
namespace {

using Path = std::filesystem::path;

constexpr std::string_view SettingsExtension = ".meta";

std::string FormatOf(const std::string& path) { return ToLower(Path(path).extension().native()); }

bool IsImage(std::string_view format) { return format == ".png" || format == ".jpg"; }

}  // namespace

BundlePlan::BundlePlan(const Project& project) : _project(project) {
  // Reserves the manifest's bundle, which gets no file of its own, so that Build comes to it while
  // walking the map.
  _bundles[project.Setting().bundleManifestName];
  AddScripts();
  AddAssets();
  // Runs after all assets have a place, since a document may name one that is listed after it.
  for (auto& [bundleName, bundle] : _bundles) {
    for (auto& [name, entry] : bundle) {
      if (!AssetFormat::Find(entry.record.format)->isDocument) continue;
      AddReferences(bundleName, entry,
                    DataNode::ParseYaml(project.Read(entry.file), project.Path(entry.file)));
    }
  }
}

void BundlePlan::AddScripts() {
  const std::string& prefix = _project.Setting().luaBundlePrefix;
  // The loader takes the first bundle that has a name, so a name must be unique among them all.
  std::map<std::string, std::string> fileOfName;
  std::map<std::string, std::string> folderOfKey;
  for (const std::string& path : _project.List("lua")) {
    const std::string file = "lua/" + path;
    if (!path.ends_with(".lua") && !path.ends_with(".pb")) {
      _project.Skip(file);
      continue;
    }
    const std::size_t slash = path.find('/');
    if (slash == path.npos) _project.Reject(file, "a script belongs in a folder below lua");
    const std::string folder = ToLower(path.substr(0, slash));
    const std::string key = LuaLoader::KeyOf(prefix + folder, prefix);
    // The first folder with a key keeps it. Folders that differ in case alone are one by now:
    // "UI/a.lua" and "ui/b.lua" both give "ui" and share a bundle.
    if (const std::string& other = folderOfKey.emplace(key, folder).first->second;
        other != folder) {
      _project.Reject(file, "the loader could not tell its folder from " + other);
    }
    if (path.ends_with(".lua")) {
      const auto error = LuaState::FindSyntaxError(_project.Read(file), path);
      if (error) _project.Reject(file, "the script does not compile: " + *error);
    }
    // The loader drops only a folder that is a key, which one with the prefix in its name is not.
    const std::string name = LuaLoader::AssetNameOf(key == folder ? path.substr(slash + 1) : path);
    if (const auto [other, isNew] = fileOfName.emplace(name, file); !isNew) {
      _project.Reject(file, "the loader could not tell it from " + other->second);
    }
    Add(prefix + folder, {name, ".bytes"}, file);
  }
}

void BundlePlan::AddAssets() {
  // List gives the paths sorted, which the binary search below depends on.
  const std::vector<std::string> paths = _project.List("assets");
  for (const std::string& path : paths) {
    const std::string format = FormatOf(path);
    if (AssetFormat::Find(format)) {
      AddAsset(path, format);
    } else if (const std::string described = Path(path).replace_extension();
               !path.ends_with(SettingsExtension) || !IsImage(FormatOf(described)) ||
               !std::ranges::binary_search(paths, described)) {
      // A settings file next to its image draws no warning, as SettingsOf reads it: "a.png.meta"
      // loses its last extension and "a.png" is found in the list. Without that image it is
      // reported here.
      _project.Skip("assets/" + path);
    }
  }
}

void BundlePlan::AddAsset(const std::string& path, const std::string& format) {
  const AssetBundleSetting& setting = _project.Setting();
  const std::string file = "assets/" + path;
  const bool inAtlas = IsImage(format) && !setting.atlasFolder.empty() &&
                       path.starts_with(Files::Join(setting.atlasFolder, ""));
  // The images of an atlas folder become one asset that goes by the folder's path. With
  // "art/atlas" as the atlas folder, "art/atlas/hero/run.png" gives "art/atlas/hero", and a folder
  // below that makes an atlas of its own.
  const std::string assetPath = inAtlas ? Path(path).parent_path().string() : path;

  AssetReference place{assetPath, {}, BundleNaming::AssetName(assetPath)};
  try {
    place.bundle = BundleNaming::OfAsset(assetPath, setting);
  } catch (const Error& error) {
    _project.Reject(file, error.what());
  }
  if (place.bundle.starts_with(setting.luaBundlePrefix)) {
    _project.Reject(file, fmt::format("its bundle '{}' would be taken for scripts", place.bundle));
  }
  if (BundleNaming::IsVariant(assetPath, setting)) {
    if (std::ranges::count(place.bundle, '.') > 1) {
      _project.Reject(file, "the folders of a variant cannot have a '.' in their names");
    }
    _variants.insert(place.bundle);
  }
  // Makes an empty set, so that the manifest is also given the asset bundles that depend on
  // nothing.
  _dependencies[place.bundle];
  // The map takes a copy, so the later changes to `place` leave the folder's own entry alone. In
  // an atlas folder, just the first image finds it new.
  const bool isNew = _places.emplace(assetPath, place).second;

  if (!inAtlas) {
    Add(place.bundle, {place.asset, format, IsImage(format) ? SettingsOf(file) : ""}, file);
    return;
  }
  // Later images skip this, as Add would refuse the same name a second time.
  if (isNew)
    Add(place.bundle, {place.asset, std::string(AssetFormat::Atlas)}, "assets/" + assetPath);
  // An image in an atlas can be named by its own path too: it has the bundle and asset of the
  // atlas, plus the sprite's name.
  place.path = path;
  place.sprite = Path(path).stem();
  auto& images = _bundles[place.bundle][place.asset].images;
  for (const std::string& other : images) {
    // Sprites go by the file name without its extension, so "run.jpg" and "run.png" cannot share
    // an atlas.
    if (Path(other).stem() == place.sprite) {
      _project.Reject(file, "the atlas has a sprite of the same name: " + other);
    }
  }
  images.push_back(file);
  _places.emplace(path, place);
}

void BundlePlan::Add(const std::string& bundleName, AssetRecord record, const std::string& file) {
  const AssetBundleSetting& setting = _project.Setting();
  if (!IsManifestName(bundleName)) {
    _project.Reject(file, fmt::format("the bundle name '{}' has a \"-\", a \"|\", a \"\\\" or "
                                      "white space that is not allowed",
                                      bundleName));
  }
  // Without this an asset could land in the bundle that the constructor reserves and Build fills
  // with the manifest.
  if (bundleName == setting.bundleManifestName || bundleName == setting.assetBundleFiles ||
      bundleName == setting.assetBundleRemoteFiles) {
    _project.Reject(file, fmt::format("the bundle name '{}' is a manifest's", bundleName));
  }
  const auto [entry, isNew] = _bundles[bundleName].emplace(record.name, Entry{record, file});
  if (!isNew) {
    _project.Reject(file, fmt::format("the bundle '{}' has an asset of the same name: {}",
                                      bundleName, entry->second.file));
  }
}

// Walks the tree depth first and keeps one reference for each path, however often it is named. A
// document in bundle "ui" that names an asset of "common" twice gets one reference, and "ui" then
// depends on "common"; an asset in "ui" itself adds no dependency.
void BundlePlan::AddReferences(const std::string& bundleName, Entry& entry, const DataNode& node) {
  for (const DataNode& item : node.items) AddReferences(bundleName, entry, item);
  auto& references = entry.record.references;
  if (node.tag != "asset" || std::ranges::count(references, node.text, &AssetReference::path) > 0) {
    return;
  }
  const auto place = _places.find(node.text);
  if (place == _places.end()) {
    _project.Reject(entry.file,
                    fmt::format("line {}: there is no asset '{}'", node.line, node.text));
  }
  references.push_back(place->second);
  if (place->second.bundle != bundleName) _dependencies[bundleName].insert(place->second.bundle);
}

// A missing file gives an empty text. The decoded settings are thrown away: decoding is a check at
// this point, and the record keeps the text as written.
std::string BundlePlan::SettingsOf(const std::string& image) const {
  const std::string path = _project.Path(image).append(SettingsExtension);
  const std::string text = Files::ReadIfExists(path).value_or("");
  const DataNode settings = DataNode::ParseYaml(text, path);
  ReadingFrom(path, [&] { Decode<SpriteSettings>(settings); });
  return text;
}

void BundlePlan::WriteAtlas(const Entry& entry, BundleWriter& writer) const {
  std::vector<Ref<Sprite>> sprites;
  for (const std::string& image : entry.images) {
    AssetSource source{Path(image).stem(), _project.Path(image), _project.Read(image),
                       SettingsOf(image)};
    sprites.push_back(AssetFormat::Find(FormatOf(image))->read(source).As<Sprite>());
  }
  ReadingFrom(_project.Path(entry.file), [&] {
    const auto atlas = SpriteAtlas::Pack(sprites);
    writer.Add({entry.record.name, entry.record.format, DescribeAtlas(*atlas)},
               atlas->GetTexture()->EncodeToPNG());
  });
}

void BundlePlan::Build(
    const std::function<void(const std::string& name, std::string_view file)>& take) const {
  const AssetBundleSetting& setting = _project.Setting();
  const auto compression =
      setting.useChunkBasedCompression ? Compression::Lz4 : Compression::Deflate;
  for (const auto& [bundleName, bundle] : _bundles) {
    std::string file;
    // The writer appends to `file` through this reference, so the bytes are complete only after
    // Finish, and encryption has to wait for it.
    BundleWriter writer(bundleName, compression, [&](std::string_view bytes) { file += bytes; });
    if (bundleName == setting.bundleManifestName) {
      writer.Add({std::string(AssetBundleManifest::AssetName), std::string(AssetFormat::Manifest)},
                 AssetBundleManifest::ToText(_dependencies, _variants));
    }
    for (const auto& [name, entry] : bundle) {
      // An atlas entry has at least one image, since AddAsset adds it right after the entry.
      if (entry.images.empty()) {
        writer.Add(entry.record, _project.Read(entry.file));
      } else {
        WriteAtlas(entry, writer);
      }
    }
    writer.Finish();
    if (_project.BundleKey()) file = EncryptUtility::Encrypt(file, _project.BundleKey());
    take(bundleName, file);
  }
}

}  // namespace DODuzuvozav::Packer
