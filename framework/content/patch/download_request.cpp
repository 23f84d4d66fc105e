/*
 * Keeps the batch's byte totals up to date by differences, as entries are added and files
 * progress, so that no report has to walk all the files.
 */
#include "framework/content/patch/download_request.h"

#include <algorithm>

#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

void DownloadRequest::SetCallback(LuaFunctionRef onComplete, LuaFunctionRef updateProgress) {
  _onComplete = std::move(onComplete);
  _updateProgress = std::move(updateProgress);
}

void DownloadRequest::AddFileInfo(const AssetBundleFileInfo& fileInfo) {
  AssetBundleFileInfo& entry = _fileInfoDict[fileInfo.FileName];
  // A new name starts as an entry of size 0, so one formula serves both cases: replacing 30 bytes
  // by 50 in a total of 100 gives 120.
  _totalBytes = _totalBytes - entry.Size + fileInfo.Size;
  // A replaced file counts as not loaded. This also creates the count without which UpdateProgress
  // ignores the file.
  _loadedBytes -= std::exchange(_loadedBytesDict[fileInfo.FileName], 0);
  entry = fileInfo;
}

void DownloadRequest::UpdateProgress(const AssetBundleFileInfo& fileInfo,
                                     std::uint64_t loadedBytes) {
  const std::uint64_t count = std::min(loadedBytes, fileInfo.Size);
  const auto stored = _loadedBytesDict.find(fileInfo.FileName);
  if (stored == _loadedBytesDict.end() || stored->second == count) return;
  // The count may also fall, as when a file starts over: 80 loaded in all, with this file going
  // from 30 to 10, gives 60.
  _loadedBytes = _loadedBytes - std::exchange(stored->second, count) + count;
  progress =
      _totalBytes == 0 ? 1 : static_cast<float>(_loadedBytes) / static_cast<float>(_totalBytes);
  LuaFunctionHelper::Call(_updateProgress, progress, static_cast<double>(_loadedBytes),
                          static_cast<double>(_totalBytes));
}

void DownloadRequest::OnComplete(bool success) {
  const LuaFunctionRef onComplete = _onComplete;
  Dispose();
  LuaFunctionHelper::Call(onComplete, success);
}

void DownloadRequest::Dispose() { SetCallback({}, {}); }

}  // namespace DODuzuvozav
