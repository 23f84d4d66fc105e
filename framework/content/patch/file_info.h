// The records that name content files: a build's info and one line of a file manifest.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace DODuzuvozav {

// Ties a build of the app to the two manifests that it ships.
class AssetBundleBuildInfo {
 public:
  static constexpr char PropertSeparator = '|';

  AssetBundleBuildInfo(std::string timestamp, std::string configSign, std::string remoteConfigSign);
  // A text of fewer than three fields leaves all three empty.
  explicit AssetBundleBuildInfo(std::string_view info);

  void Initialize(std::string timestamp, std::string configSign, std::string remoteConfigSign);
  std::string ToString() const;

  std::string TimeStamp;
  std::string ConfigSign;
  std::string RemoteConfigSign;
};

// A file's name and hash become part of a path, and may come from a server: making an entry raises
// a format error for a name that is not safe or a hash that is not hexadecimal.
class AssetBundleFileInfo {
 public:
  static constexpr char FileNameSplit = '-';
  static constexpr char VariantSplit = '.';
  static constexpr char PropertSeparator = '|';
  static constexpr std::size_t SignLength = 16;

  AssetBundleFileInfo() = default;
  // A sign may stand in place of the hash.
  AssetBundleFileInfo(std::string_view fileName, std::string_view hash128, std::uint64_t size);
  // From a line "name|hash|size".
  explicit AssetBundleFileInfo(std::string_view info);

  // The entry of a file with this content, as it is stored.
  static AssetBundleFileInfo Of(std::string_view fileName, std::string_view bytes);

  void Initialize(std::string_view fileName, std::string_view hash128, std::uint64_t size);
  std::string ToString() const;

  // A sign that comes from outside, in the case in which it names files. Raises an argument error,
  // before anything uses it, for a text that is neither empty nor `SignLength` hexadecimal digits.
  static std::string ToSign(std::string_view text);
  static std::string GetSignedFileName(std::string_view fileName, std::string_view sign);
  static std::string GetUnsignedFileName(std::string_view signedFileName);

  std::string FileName;
  std::string Sign;
  std::string Hash128;
  std::string Variant;
  std::uint64_t Size = 0;
  std::string SignedFileName;
  std::string SignedFileNameWithoutVariant;
};

}  // namespace DODuzuvozav
