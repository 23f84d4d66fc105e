/*
 * Parses, checks and writes the records that name content files. The constructors of a file entry
 * that take arguments all end in its Initialize, which validates the name and hash and derives the
 * sign and the signed names from them. ToString writes the same fields, in the same order, as the
 * constructors from text read.
 */
#include "framework/content/patch/file_info.h"

#include <algorithm>
#include <cctype>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "framework/kernel/crypto/md5.h"

namespace DODuzuvozav {
namespace {

// The sign is the 16 digits of the hash from index 8 on, so a hash needs at least 24 digits.
constexpr std::size_t SignStart = 8;

// The name without its extension, and the extension with its dot.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view fileName) {
  // Without a dot, rfind gives the largest value and min turns it into the length, which leaves
  // the extension empty. "a.b.c" splits into "a.b" and ".c".
  const std::size_t dot = std::min(fileName.rfind('.'), fileName.size());
  return {fileName.substr(0, dot), fileName.substr(dot)};
}

bool IsHexadecimal(std::string_view text) {
  // True for an empty text, so callers check the length themselves. The unsigned parameter
  // matters, as isxdigit is undefined for negative values other than EOF.
  return std::ranges::all_of(text, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

AssetBundleBuildInfo::AssetBundleBuildInfo(std::string timestamp, std::string configSign,
                                           std::string remoteConfigSign) {
  Initialize(std::move(timestamp), std::move(configSign), std::move(remoteConfigSign));
}

AssetBundleBuildInfo::AssetBundleBuildInfo(std::string_view info) {
  const auto parts = Split(info, PropertSeparator);
  if (parts.size() < 3) return;
  Initialize(std::string(parts[0]), std::string(parts[1]), std::string(parts[2]));
}

void AssetBundleBuildInfo::Initialize(std::string timestamp, std::string configSign,
                                      std::string remoteConfigSign) {
  TimeStamp = std::move(timestamp);
  ConfigSign = std::move(configSign);
  RemoteConfigSign = std::move(remoteConfigSign);
}

std::string AssetBundleBuildInfo::ToString() const {
  return TimeStamp + PropertSeparator + ConfigSign + PropertSeparator + RemoteConfigSign;
}

AssetBundleFileInfo::AssetBundleFileInfo(std::string_view fileName, std::string_view hash128,
                                         std::uint64_t size) {
  // A sign of 16 digits gets 8 zeros on each side, which makes 32 digits and puts it exactly where
  // Initialize cuts the sign out. Any other length passes unchanged and is judged there.
  const std::string padding(hash128.size() == SignLength ? SignStart : 0, '0');
  Initialize(fileName, fmt::format("{0}{1}{0}", padding, hash128), size);
}

AssetBundleFileInfo::AssetBundleFileInfo(std::string_view info) {
  const auto parts = Split(info, PropertSeparator);
  // Further fields are ignored. Only the size is trimmed; name and hash are taken as they stand.
  if (parts.size() < 3) Raise(ErrorKind::Format, "expected name|hash|size");
  const auto size = ParseNumber<std::uint64_t>(Trim(parts[2]));
  if (!size) Raise(ErrorKind::Format, "the size is not an unsigned number");
  Initialize(parts[0], parts[1], *size);
}

AssetBundleFileInfo AssetBundleFileInfo::Of(std::string_view fileName, std::string_view bytes) {
  return {fileName, Md5::HexOf(bytes), bytes.size()};
}

void AssetBundleFileInfo::Initialize(std::string_view fileName, std::string_view hash128,
                                     std::uint64_t size) {
  // All checks come before the first assignment, so an entry that is refused keeps its former
  // values.
  if (!Files::IsSafeName(fileName)) Raise(ErrorKind::Format, "the file name is not a plain name");
  if (hash128.size() < SignStart + SignLength) Raise(ErrorKind::Format, "the hash is too short");
  if (!IsHexadecimal(hash128)) Raise(ErrorKind::Format, "the hash is not hexadecimal");
  FileName = fileName;
  Hash128 = hash128;
  Size = size;
  // For example, "0123456789abcdef0123456789abcdef" gives "89abcdef01234567".
  Sign = hash128.substr(SignStart, SignLength);
  SignedFileName = GetSignedFileName(fileName, Sign);

  // "ui.ab" has the variant "ab" and becomes "ui-<sign>.ab", or "ui-<sign>" without the variant.
  // With more dots the variant is the second piece, not the last: "a.b.c" gives "b", and
  // "a-<sign>" without it.
  const auto pieces = Split(fileName, VariantSplit);
  Variant = pieces.size() > 1 ? pieces[1] : "";
  SignedFileNameWithoutVariant = GetSignedFileName(pieces[0], Sign);
}

std::string AssetBundleFileInfo::ToString() const {
  return FileName + PropertSeparator + Hash128 + PropertSeparator + std::to_string(Size);
}

// The packer writes hashes in lower case, and manifests are found by comparing them.
std::string AssetBundleFileInfo::ToSign(std::string_view text) {
  if (!text.empty() && (text.size() != SignLength || !IsHexadecimal(text))) {
    Raise(ErrorKind::Argument, "a sign is empty or {} hexadecimal digits", SignLength);
  }
  return ToLower(text);
}

// The sign goes in front of the last dot, or at the end of a name that has none, so the extension
// stays usable.
std::string AssetBundleFileInfo::GetSignedFileName(std::string_view fileName,
                                                   std::string_view sign) {
  const auto [stem, extension] = SplitExtension(fileName);
  std::string name;
  name.reserve(fileName.size() + 1 + sign.size());
  name.append(stem).append(1, FileNameSplit).append(sign).append(extension);
  return name;
}

std::string AssetBundleFileInfo::GetUnsignedFileName(std::string_view signedFileName) {
  const auto [stem, extension] = SplitExtension(signedFileName);
  // Cuts at the first dash, so it gives back the name that was signed only if that name has no
  // dash in its stem. A stem without a dash is returned whole.
  return std::string(stem.substr(0, stem.find(FileNameSplit))).append(extension);
}

}  // namespace DODuzuvozav
