// One batch of content files to download: its size, its progress and the script's callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/async/routine.h"
#include "engine/core/ordered_map.h"
#include "engine/script/lua_ref.h"
#include "framework/content/patch/file_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class DownloadRequest final : public Object {
 public:
  // onComplete(success) and updateProgress(fraction, loaded bytes, total bytes).
  void SetCallback(LuaFunctionRef onComplete, LuaFunctionRef updateProgress);
  // Replaces an entry of the same file name.
  void AddFileInfo(const AssetBundleFileInfo& fileInfo);

  const OrderedMap<std::string, AssetBundleFileInfo>& FileInfoDict() const { return _fileInfoDict; }
  std::uint64_t TotalBytes() const { return _totalBytes; }

  // The request's own transfers in flight.
  int LoadingFileCount() const { return _loadingFileCount; }
  void IncreaseLoadingFileCount() { ++_loadingFileCount; }
  void DecreaseLoadingFileCount() { --_loadingFileCount; }

  // Tells the script when the file's count, which never exceeds its size, has changed.
  void UpdateProgress(const AssetBundleFileInfo& fileInfo, std::uint64_t loadedBytes);
  // Only the first call reaches the script.
  void OnComplete(bool success);
  // Drops both callbacks.
  void Dispose();

  // The fraction done that was last reported.
  float progress = 0;
  // The routine that starts the request's transfers.
  RoutineHandle downloadRoutine;

 private:
  OrderedMap<std::string, AssetBundleFileInfo> _fileInfoDict;
  std::unordered_map<std::string, std::uint64_t> _loadedBytesDict;
  LuaFunctionRef _onComplete;
  LuaFunctionRef _updateProgress;
  std::uint64_t _totalBytes = 0;
  std::uint64_t _loadedBytes = 0;
  int _loadingFileCount = 0;
};

}  // namespace DODuzuvozav
