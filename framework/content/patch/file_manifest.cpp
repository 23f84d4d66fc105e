/*
 * Reads manifest text into a map by file name and a second one for entries with a variant, and
 * answers the name queries from the first. Reading adds to what is already there, so several texts
 * can be merged.
 */
#include "framework/content/patch/file_manifest.h"

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace DODuzuvozav {

void AssetBundleFileManifest::Initialize(std::string_view text) {
  const auto lines = Split(text, LineEndings);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = Trim(lines[i]);
    // Blank lines are skipped but still counted, so the number in an error is the line's place in
    // the text.
    if (line.empty()) continue;
    try {
      AssetBundleFileInfo info(line);
      // Copied here, before the entry is moved from below.
      if (!info.Variant.empty()) VariantFileInfoDict[info.SignedFileNameWithoutVariant] = info;
      // A later line replaces an earlier one of the same file name.
      AssetBundleFileInfo& entry = FileInfoDict[info.FileName];
      entry = std::move(info);
    } catch (const Error& error) {
      Raise(ErrorKind::Format, "line {}: {}", i + 1, error.what());
    }
  }
}

std::vector<std::string> AssetBundleFileManifest::GetAllSignedFileNameList() const {
  return GetSignedFileNameList([](const std::string&) { return true; });
}

std::vector<std::string> AssetBundleFileManifest::GetSignedFileNameList(
    const std::vector<std::string>& fileNames) const {
  std::vector<std::string> names;
  // The result follows the order of the given names, and a name given twice appears twice.
  for (const std::string& fileName : fileNames) {
    if (const auto* info = FileInfoDict.Find(fileName)) names.push_back(info->SignedFileName);
  }
  return names;
}

std::vector<std::string> AssetBundleFileManifest::GetSignedFileNameList(
    const NameTest& predicate) const {
  return GetSignedFileNameList(GetFileNameList(predicate));
}

std::vector<std::string> AssetBundleFileManifest::GetFileNameList(const NameTest& predicate) const {
  std::vector<std::string> names;
  for (const auto& [fileName, info] : FileInfoDict) {
    if (predicate(fileName)) names.push_back(fileName);
  }
  return names;
}

}  // namespace DODuzuvozav
