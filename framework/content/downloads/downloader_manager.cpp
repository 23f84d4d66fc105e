#include "framework/content/downloads/downloader_manager.h"

#include <algorithm>
#include <cmath>

#include "framework/content/downloads/file_downloader.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {
namespace {

[[clang::no_destroy]] constinit Ref<DownloaderManager> s_instance;

}  // namespace

const Ref<DownloaderManager>& DownloaderManager::Instance() { return s_instance; }

void DownloaderManager::OnWake() { s_instance = this; }

void DownloaderManager::Download(Ref<FileDownloader> downloader) {
  _waitingQueue.push_back(std::move(downloader));
  DownloadNext();
}

void DownloaderManager::DownloadNext() {
  while (!_waitingQueue.empty() && _downloadingList.size() < MaxDownloadingCount) {
    const Ref<FileDownloader> downloader = std::move(_waitingQueue.front());
    _waitingQueue.pop_front();
    downloader->maxRetryTimes = downloader->retryTimes;
    downloader->connSid = std::llround(Utility::GetNowTimestamp());
    _downloadingList.push_back(downloader);
    StartRoutine(downloader->DownloadInRoutine(downloader->retryTimes));
  }
}

void DownloaderManager::OnDownloadComplete(const Ref<FileDownloader>& downloader) {
  const auto slot = std::ranges::find(_downloadingList, downloader);
  if (slot == _downloadingList.end()) return;
  _downloadingList.erase(slot);
  DownloadNext();
}

void DownloaderManager::Restart() {
  // A callback that refers to its own downloader would keep both for ever.
  for (const Ref<FileDownloader>& downloader : std::exchange(_waitingQueue, {})) {
    if (std::ranges::count(_downloadingList, downloader) == 0) downloader->Dispose();
  }
  _downloadingList.clear();
}

}  // namespace DODuzuvozav
