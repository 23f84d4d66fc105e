// The bundle file format, which docs/content.md lays out. Any thread may use these.
//
// Opening a bundle reads its footer only, and finding an asset a few records, each of which has a
// checksum of its own. Damage is a format error from whichever call meets it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/shared_bytes.h"

namespace Engine {

enum class Compression : std::uint8_t { None, Lz4, Deflate };

// Where an `!asset` of a document was packed.
struct AssetReference {
  std::string path;
  std::string bundle;
  std::string asset;
  // Set when the asset is an atlas and the path names one of its images.
  std::string sprite;
};

struct AssetRecord {
  // Unique in the bundle.
  std::string name;
  // Selects the `AssetFormat`.
  std::string format;
  // YAML, for the format to read.
  std::string settings;
  std::vector<AssetReference> references;
};

struct StoredAsset : AssetRecord {
  Compression compression = Compression::None;
  std::uint64_t offset = 0;
  std::uint64_t storedSize = 0;
  std::uint64_t size = 0;
  std::uint32_t checksum = 0;
};

class BundleReader {
 public:
  explicit BundleReader(SharedBytes file);

  const std::string& Name() const { return _name; }
  std::size_t Count() const { return _count; }

  // In the order of their names.
  StoredAsset At(std::size_t index) const;
  std::optional<StoredAsset> Find(std::string_view name) const;

  std::string Read(const StoredAsset& asset) const;

 private:
  std::string Fetch(std::uint64_t offset, std::uint64_t size) const;
  std::string BlockAt(std::uint64_t offset) const;
  std::string RecordAt(std::size_t index) const;

  SharedBytes _file;
  std::string _name;
  std::uint64_t _tableOffset = 0;
  std::size_t _count = 0;
};

// Hands the file to `write` piece by piece, so that only one asset is in memory at a time.
class BundleWriter {
 public:
  BundleWriter(std::string name, Compression compression,
               std::function<void(std::string_view)> write);

  // An asset that compression does not shrink is stored as it is.
  void Add(AssetRecord record, std::string_view bytes);
  void Finish();

 private:
  void Write(std::string_view bytes);

  std::string _name;
  Compression _compression;
  std::function<void(std::string_view)> _write;
  std::uint64_t _written = 0;
  std::vector<StoredAsset> _assets;
};

}  // namespace Engine
