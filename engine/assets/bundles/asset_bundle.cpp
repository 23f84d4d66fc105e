/*
 * Loads assets by name from a bundle and caches them, so that a later load gives the same object.
 * A load finds the stored entry, reads it by its format and resolves its references, which may
 * lead into other open bundles. The asynchronous load fills the caches from worker threads where
 * that pays, and then runs the ordinary load on the main thread. Assets of a closed bundle move to
 * a shared list, where the sweep for unused ones still finds them.
 */
#include "engine/assets/bundles/asset_bundle.h"

#include <algorithm>
#include <ranges>

#include "engine/assets/asset_formats.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/core/console.h"
#include "engine/core/scope_exit.h"

namespace Engine {
namespace {

// A smaller file is read in less time than it takes to hand it to a worker and back, unless its
// format finds it slow.
constexpr std::uint64_t LeastSizeForWorker = 32 * 1024;

// In the order of opening.
[[clang::no_destroy]] std::vector<AssetBundle*> s_open;
// What closed bundles left alive.
[[clang::no_destroy]] std::vector<LoadedAsset> s_orphans;

// From the bundle "ui", "icon.big.png" gets the name "icon.big" and the label "ui/icon.big.png". A
// name without a dot is kept whole.
AssetSource SourceOf(const std::string& bundleName, const StoredAsset& stored, std::string bytes) {
  return {stored.name.substr(0, stored.name.rfind('.')), bundleName + "/" + stored.name,
          std::move(bytes), stored.settings};
}

// An image is cached as its sprite. Only a request for exactly Sprite gets that; a request for
// Texture, or for a base such as Asset, gets the texture. What does not fit the type gives null.
Ref<Object> As(Ref<Object> asset, const TypeInfo& type) {
  const auto sprite = asset.As<Sprite>();
  if (sprite && &type != &TypeOf<Sprite>()) asset = sprite->GetTexture();
  return asset && asset->GetType().IsA(type) ? asset : nullptr;
}

}  // namespace

// The list holds plain pointers, so disposal has to take this one out again. If the reader raises
// an error, the bundle is never listed.
AssetBundle::AssetBundle(SharedBytes file) : _reader(std::move(file)), _name(_reader->Name()) {
  s_open.push_back(this);
}

// After an earlier disposal this finds nothing left to do.
AssetBundle::~AssetBundle() { OnDispose(); }

// Runs a step for a public call. A closed bundle or an error gives the empty value of the step's
// type: false, no bytes or null. Load itself lets errors through, so one in a referenced asset
// ends the load that asked for it and is reported under that asset's name.
template <class Step>
auto AssetBundle::Guarded(std::string_view assetName, Step step) const {
  using Result = decltype(step());
  try {
    return _reader ? step() : Result();
  } catch (const std::exception& error) {
    Console::Error(fmt::format("Cannot load {} from {}: {}", assetName, _name, error.what()));
    return Result();
  }
}

// The owner hears of the damage first, and the error still goes on to the caller. Read does the
// same.
std::optional<StoredAsset> AssetBundle::Find(std::string_view assetName) const try {
  return _reader->Find(assetName);
} catch (const Error&) {
  if (onDamaged) onDamaged();
  throw;
}

std::string AssetBundle::Read(const StoredAsset& stored) const try {
  return _reader->Read(stored);
} catch (const Error&) {
  if (onDamaged) onDamaged();
  throw;
}

bool AssetBundle::Contains(std::string_view assetName) const {
  return Guarded(assetName, [&] { return Find(assetName).has_value(); });
}

std::optional<std::string> AssetBundle::ReadBytes(std::string_view assetName) const {
  return Guarded(assetName, [&] {
    const auto stored = Find(assetName);
    return stored ? std::optional(Read(*stored)) : std::nullopt;
  });
}

Ref<Object> AssetBundle::LoadAsset(std::string_view assetName, const TypeInfo& type) {
  return Guarded(assetName, [&] { return As(Load(assetName), type); });
}

// An asset that is no longer whole counts as not loaded, so the next load reads it anew and
// replaces its entry.
bool AssetBundle::IsLoaded(const std::string& assetName) const {
  const auto found = _loaded.find(assetName);
  return found != _loaded.end() && found->second.IsWhole();
}

Ref<Object> AssetBundle::Load(std::string_view assetName) {
  const std::string key(assetName);
  if (IsLoaded(key)) return _loaded.at(key).Get();
  const auto stored = Find(key);
  if (!stored) return nullptr;
  const AssetFormat* format = AssetFormat::Find(stored->format);
  if (!format) Raise(ErrorKind::Format, "there is no asset format '{}'", stored->format);
  // The list holds the names whose reads are under way. If a.asset refers to b.asset and that back
  // to a.asset, the second load of a.asset finds its own name here instead of recursing without
  // end.
  if (std::ranges::count(_reading, key) > 0) Raise(ErrorKind::Format, "{} refers to itself", key);

  _reading.push_back(key);
  // This also runs when the read raises an error. A name left behind would make each later read of
  // it look like a cycle.
  const ScopeExit finished([this] { _reading.pop_back(); });
  AssetSource source = SourceOf(_name, *stored, Read(*stored));
  // The path is looked up among the references stored with the asset, and one that is not there
  // resolves to null. The lambda refers to locals, so it serves only during this read.
  source.resolve = [&](std::string_view path, const TypeInfo& wanted) {
    const auto found = std::ranges::find(stored->references, path, &AssetReference::path);
    return found == stored->references.end() ? nullptr : Resolve(*found, wanted);
  };
  LoadedAsset loaded(format->read(source));
  return _loaded.insert_or_assign(key, std::move(loaded)).first->second.Get();
}

Ref<Object> AssetBundle::Resolve(const AssetReference& reference, const TypeInfo& wanted) {
  AssetBundle* holder = HolderOf(reference);
  if (!holder) return nullptr;
  Ref<Object> asset = holder->Load(reference.asset);
  // A reference with a sprite name means one sprite of an atlas, and gives null if the asset is no
  // atlas.
  if (!reference.sprite.empty()) {
    const auto atlas = asset.As<SpriteAtlas>();
    asset = atlas ? atlas->GetSprite(reference.sprite) : nullptr;
  }
  // A key that takes any asset gets an image as its sprite: the texture may be a whole atlas.
  return asset && asset->GetType().IsA(wanted) ? asset : As(asset, wanted);
}

// Whichever variant of the named bundle is open serves: this one, or else the newest.
AssetBundle* AssetBundle::HolderOf(const AssetReference& reference) {
  const auto holds = [&](const AssetBundle* bundle) {
    return WithoutVariant(bundle->_name) == WithoutVariant(reference.bundle) &&
           bundle->Contains(reference.asset);
  };
  if (holds(this)) return this;
  const auto found = std::find_if(s_open.rbegin(), s_open.rend(), holds);
  return found == s_open.rend() ? nullptr : *found;
}

Task<Ref<Object>> AssetBundle::LoadAssetAsync(std::string assetName, const TypeInfo& type) {
  // The handle keeps the bundle alive across the waits, even if the caller lets go of it.
  const Ref self(this);
  const auto stored = Guarded(assetName, [&] { return Find(assetName); });
  if (!stored) co_return nullptr;

  std::vector<Task<>> reads{ReadAhead(*stored)};
  // Only direct references are read ahead. What those refer to in turn is read by the load at the
  // end.
  for (const AssetReference& reference : stored->references) {
    AssetBundle* holder = HolderOf(reference);
    if (holder) reads.push_back(holder->ReadAhead(*holder->Find(reference.asset)));
  }
  for (const Task<>& read : reads) co_await read;
  // This takes what was read ahead from the caches, reads the rest, and reports errors. It gives
  // null if the bundle was closed in the meantime.
  co_return LoadAsset(assetName, type);
}

// Decodes one asset on a worker and puts it in the cache, or does nothing when the ordinary load
// may as well read it. It takes the entry by value, since it outlives the call's arguments.
Task<> AssetBundle::ReadAhead(StoredAsset stored) {
  const AssetFormat* format = AssetFormat::Find(stored.format);
  if (!format || format->isDocument || IsLoaded(stored.name)) co_return;
  const Ref self(this);
  // The worker uses a copy, because closing the bundle resets the member while the read may still
  // be running.
  const BundleReader reader = *_reader;
  std::optional<std::string> bytes;
  // A text of 10 KB is left to the load. An image of 10 KB is read here to learn its sides, and
  // goes on to a worker with these bytes only if they are large.
  if (stored.size < LeastSizeForWorker) {
    if (!format->isSlowToRead) co_return;
    try {
      bytes = reader.Read(stored);
    } catch (const std::exception&) {
      // As below.
    }
    if (!bytes || !format->isSlowToRead(*bytes)) co_return;
  }
  Ref<Object> asset;
  co_await ToThreadPool();
  try {
    AssetSource source =
        SourceOf(reader.Name(), stored, bytes ? *std::move(bytes) : reader.Read(stored));
    asset = format->read(source);
  } catch (const std::exception&) {
    // The load that follows meets the same error, and reports it.
  }
  co_await ToMainThread();
  // During the wait the bundle may have closed, or another load may have cached the asset. The new
  // copy is then dropped, so that those who hold the cached one go on sharing it.
  if (asset && _reader && !IsLoaded(stored.name)) {
    _loaded.insert_or_assign(stored.name, LoadedAsset(std::move(asset)));
  }
}

void AssetBundle::Unload(bool destroyLoadedAssets) {
  if (destroyLoadedAssets) {
    // The cache is emptied first, so the disposal below finds no assets to pass on as orphans.
    for (const auto& [name, asset] : std::exchange(_loaded, {})) asset.Destroy();
  }
  Destroy();
}

void AssetBundle::OnDispose() {
  std::erase(s_open, this);
  _reader.reset();
  // Closing destroys no asset: those in use live on, and the next sweep can find the others.
  for (auto& [name, asset] : std::exchange(_loaded, {})) s_orphans.push_back(std::move(asset));
}

// Takes the unused assets out of the orphans and of each open bundle's cache, and destroys them
// only after that, so nothing a destruction sets off can disturb the lists during the walk.
void AssetBundle::UnloadUnusedAssets() {
  std::vector<LoadedAsset> unused;
  const auto take = [&unused](const LoadedAsset& asset) {
    if (asset.IsUsed()) return false;
    unused.push_back(asset);
    return true;
  };
  std::erase_if(s_orphans, take);
  for (AssetBundle* bundle : s_open) {
    std::erase_if(bundle->_loaded, [&](const auto& entry) { return take(entry.second); });
  }
  // What is left of one that was destroyed in part may still be in use.
  for (const LoadedAsset& asset : unused) {
    if (asset.IsWhole()) asset.Destroy();
  }
}

}  // namespace Engine
