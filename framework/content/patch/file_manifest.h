// A list of content files, each with its hash and size.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "framework/content/patch/file_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class AssetBundleFileManifest {
 public:
  using NameTest = std::function<bool(const std::string& fileName)>;

  static constexpr char LineEndings = '\n';

  AssetBundleFileManifest() = default;
  explicit AssetBundleFileManifest(std::string_view text) { Initialize(text); }

  // Adds the lines of `text`. A format error names its line; those before it have been added.
  void Initialize(std::string_view text);

  std::vector<std::string> GetAllSignedFileNameList() const;
  // Skips the names that have no entry.
  std::vector<std::string> GetSignedFileNameList(const std::vector<std::string>& fileNames) const;
  std::vector<std::string> GetSignedFileNameList(const NameTest& predicate) const;
  std::vector<std::string> GetFileNameList(const NameTest& predicate) const;

  // By file name.
  OrderedMap<std::string, AssetBundleFileInfo> FileInfoDict;
  // Those with a variant, by their signed name without it.
  OrderedMap<std::string, AssetBundleFileInfo> VariantFileInfoDict;
};

}  // namespace DODuzuvozav
