// The queue of the scripts' downloaders: first in, first out, and a few at a time.
#pragma once

#include <deque>
#include <vector>

#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class FileDownloader;

class DownloaderManager final : public KQComponent {
 public:
  static constexpr std::size_t MaxDownloadingCount = 6;

  static const Ref<DownloaderManager>& Instance();

  void Download(Ref<FileDownloader> downloader);
  // Gives the downloader's slot to the next one.
  void OnDownloadComplete(const Ref<FileDownloader>& downloader);

  // Those that wait never start or call back. Those that run go on, and no longer hold a slot.
  void Restart() override;

 private:
  void OnWake() override;
  void OnDestroy() override { Restart(); }

  void DownloadNext();

  std::deque<Ref<FileDownloader>> _waitingQueue;
  std::vector<Ref<FileDownloader>> _downloadingList;
};

}  // namespace DODuzuvozav
