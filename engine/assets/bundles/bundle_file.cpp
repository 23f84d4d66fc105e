/*
 * Writes and reads a bundle laid out as the magic, the bytes of the assets, a checked record for
 * each asset, a table of the records' offsets, a checked footer, the footer's offset and the magic
 * again. The writer only appends, so each offset is known before it has to be written. The reader
 * starts from the end: the last bytes lead to the footer, the footer to the table, the table to a
 * record, and the record to the asset's bytes. Every range passes through Fetch, which keeps it
 * inside the file.
 */
#include "engine/assets/bundles/bundle_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <lz4.h>
#include <lz4hc.h>
#include <zlib.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

// Numbers go to and from the file in the machine's own byte order.
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view Magic = "KQB1";
// Below the largest int, so the casts that LZ4 needs cannot overflow.
constexpr std::uint64_t MaxAssetSize = LZ4_MAX_INPUT_SIZE;
// Neither compression shrinks anything by more, so a larger size is not worth allocating.
constexpr std::uint64_t MaxRatio = 1100;

[[noreturn]] void Damaged() { Raise(ErrorKind::Format, "the bundle is damaged"); }

std::uint32_t Checksum(std::string_view bytes) {
  return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

// A cursor over bytes that it does not own. What Text and Take return are views into those bytes,
// which must outlive them.
struct Input {
  template <class T>
  T Number() {
    // Copied, because a number in the file may lie at an address that is not aligned for its type.
    T number;
    std::memcpy(&number, Take(sizeof(T)).data(), sizeof(T));
    return number;
  }
  std::string_view Text() { return Take(Number<std::uint32_t>()); }
  std::string_view Take(std::size_t size) {
    if (size > rest.size()) Damaged();
    const std::string_view taken = rest.substr(0, size);
    rest.remove_prefix(size);
    return taken;
  }

  std::string_view rest;
};

struct Output {
  template <class T>
  Output& Number(T number) {
    bytes.append(reinterpret_cast<const char*>(&number), sizeof(T));
    return *this;
  }
  Output& Text(std::string_view text) {
    Number<std::uint32_t>(text.size()).bytes.append(text);
    return *this;
  }
  // The length, the bytes and then the checksum, which does not cover the length. BlockAt reads
  // the same layout.
  Output& CheckedBlock(std::string_view block) { return Text(block).Number(Checksum(block)); }

  std::string bytes;
};

// The name comes first because Find reads it alone, before it decodes the rest. The references
// have no count: they run to the end of the record.
std::string EncodeRecord(const StoredAsset& asset) {
  Output out;
  out.Text(asset.name).Text(asset.format).Text(asset.settings).Number(asset.compression);
  out.Number(asset.offset).Number(asset.storedSize).Number(asset.size).Number(asset.checksum);
  for (const auto& [path, bundle, name, sprite] : asset.references) {
    out.Text(path).Text(bundle).Text(name).Text(sprite);
  }
  return std::move(out.bytes);
}

StoredAsset DecodeRecord(std::string_view record) {
  Input in{record};
  const auto text = [&in] { return std::string(in.Text()); };
  // Braces evaluate their items from left to right, so the fields are read in the order in which
  // EncodeRecord wrote them.
  StoredAsset asset{{text(), text(), text()},   in.Number<Compression>(),
                    in.Number<std::uint64_t>(), in.Number<std::uint64_t>(),
                    in.Number<std::uint64_t>(), in.Number<std::uint32_t>()};
  while (!in.rest.empty()) asset.references.push_back({text(), text(), text(), text()});
  return asset;
}

// Empty when the result would not save a sixteenth.
std::string Compress(std::string_view bytes, Compression compression) {
  if (compression == Compression::None) return {};
  // The buffer is only as large as a result worth keeping, so the compressor itself fails when it
  // saves too little: 1600 bytes must fit in 1500. Below 16 bytes the division gives 0, and the
  // result must merely not be larger.
  std::string packed(bytes.size() - bytes.size() / 16, '\0');
  uLongf size = packed.size();
  if (compression == Compression::Lz4) {
    // LZ4 gives 0 when the result does not fit, the same value that the other branch sets by hand.
    size = LZ4_compress_HC(bytes.data(), packed.data(), static_cast<int>(bytes.size()),
                           static_cast<int>(size), LZ4HC_CLEVEL_DEFAULT);
  } else if (compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()) != Z_OK) {
    size = 0;
  }
  packed.resize(size);
  return packed;
}

// `bytes` comes in at the size that the record states, and the result must fill it exactly. A
// compression value that is neither of the two gives false.
bool Expand(std::string_view stored, Compression compression, std::string& bytes) {
  if (compression == Compression::Lz4) {
    const int size = static_cast<int>(bytes.size());
    return LZ4_decompress_safe(stored.data(), bytes.data(), static_cast<int>(stored.size()),
                               size) == size;
  }
  uLongf size = bytes.size();
  return compression == Compression::Deflate &&
         uncompress(reinterpret_cast<Bytef*>(bytes.data()), &size,
                    reinterpret_cast<const Bytef*>(stored.data()), stored.size()) == Z_OK &&
         size == bytes.size();
}

}  // namespace

BundleReader::BundleReader(SharedBytes file) : _file(std::move(file)) {
  const std::size_t size = _file.View().size();
  if (size < Magic.size() || Fetch(0, Magic.size()) != Magic) {
    Raise(ErrorKind::Format, "the file is not a bundle");
  }
  constexpr std::size_t EndSize = sizeof(std::uint64_t) + Magic.size();
  // In a file of 4 to 11 bytes the subtraction wraps round to a huge offset, which Fetch turns
  // down.
  const std::string end = Fetch(size - EndSize, EndSize);
  if (!end.ends_with(Magic)) Damaged();

  const std::string block = BlockAt(Input{end}.Number<std::uint64_t>());
  Input footer{block};
  _name = footer.Text();
  _count = footer.Number<std::uint32_t>();
  _tableOffset = footer.Number<std::uint64_t>();
}

std::string BundleReader::Fetch(std::uint64_t offset, std::uint64_t size) const {
  const std::size_t fileSize = _file.View().size();
  // Subtracts instead of adding, since offset + size could wrap round. In a file of 100 bytes, 20
  // bytes at offset 90 fail because 20 > 10.
  if (offset > fileSize || size > fileSize - offset) Damaged();
  return _file.Copy(offset, size);
}

std::string BundleReader::BlockAt(std::uint64_t offset) const {
  constexpr std::size_t WordSize = sizeof(std::uint32_t);
  const std::size_t size = Input{Fetch(offset, WordSize)}.Number<std::uint32_t>();
  // The size is not yet verified here, but Fetch bounds it by the file. The extra word is the
  // checksum, which the resize below cuts off again.
  std::string block = Fetch(offset + WordSize, size + WordSize);
  Input in{block};
  const std::uint32_t actual = Checksum(in.Take(size));
  if (in.Number<std::uint32_t>() != actual) Damaged();
  block.resize(size);
  return block;
}

std::string BundleReader::RecordAt(std::size_t index) const {
  constexpr std::size_t EntrySize = sizeof(std::uint64_t);
  return BlockAt(Input{Fetch(_tableOffset + index * EntrySize, EntrySize)}.Number<std::uint64_t>());
}

StoredAsset BundleReader::At(std::size_t index) const { return DecodeRecord(RecordAt(index)); }

// A binary search, which relies on Finish having sorted the records by name. Each step fetches and
// checks one record and decodes only a match, so 1000 assets take at most 10 records.
std::optional<StoredAsset> BundleReader::Find(std::string_view name) const {
  for (std::size_t low = 0, high = _count; low < high;) {
    const std::size_t middle = (low + high) / 2;
    const std::string record = RecordAt(middle);
    const auto order = Input{record}.Text() <=> name;
    if (order == 0) return DecodeRecord(record);
    order < 0 ? low = middle + 1 : high = middle;
  }
  return std::nullopt;
}

std::string BundleReader::Read(const StoredAsset& asset) const {
  if (asset.storedSize > MaxAssetSize) Damaged();
  std::string stored = Fetch(asset.offset, asset.storedSize);
  if (Checksum(stored) != asset.checksum) Damaged();
  if (asset.compression == Compression::None) return stored;

  // Checked before the allocation, so that a false size cannot claim memory: 10 stored bytes may
  // expand to 11000 at most.
  if (asset.size > std::min(MaxAssetSize, stored.size() * MaxRatio)) Damaged();
  std::string bytes(asset.size, '\0');
  if (!Expand(stored, asset.compression, bytes)) Damaged();
  return bytes;
}

BundleWriter::BundleWriter(std::string name, Compression compression,
                           std::function<void(std::string_view)> write)
    : _name(std::move(name)), _compression(compression), _write(std::move(write)) {
  // The first asset therefore starts at offset 4.
  Write(Magic);
}

void BundleWriter::Add(AssetRecord record, std::string_view bytes) {
  if (bytes.size() > MaxAssetSize) Raise(ErrorKind::Format, "the asset is too large for a bundle");
  const std::string packed = Compress(bytes, _compression);
  const std::string_view stored = packed.empty() ? bytes : packed;
  // Recorded before the write below, while `_written` is still the offset at which the asset will
  // start.
  _assets.push_back({std::move(record), packed.empty() ? Compression::None : _compression, _written,
                     stored.size(), bytes.size(), Checksum(stored)});
  Write(stored);
}

// To be called once, after the last Add. Only the records are sorted; the assets' bytes stay in
// the order in which they were added.
void BundleWriter::Finish() {
  std::ranges::sort(_assets, {}, &StoredAsset::name);
  Output table;
  for (const StoredAsset& asset : _assets) {
    table.Number(_written);
    Write(Output().CheckedBlock(EncodeRecord(asset)).bytes);
  }
  Output footer;
  // Built before the table is written, while `_written` is still the table's offset.
  footer.Text(_name).Number<std::uint32_t>(_assets.size()).Number(_written);
  Write(table.bytes);
  // The argument is evaluated before Write advances `_written`, so the number is the offset of the
  // footer itself.
  Write(Output().CheckedBlock(footer.bytes).Number(_written).bytes);
  Write(Magic);
}

void BundleWriter::Write(std::string_view bytes) {
  _write(bytes);
  _written += bytes.size();
}

}  // namespace Engine
