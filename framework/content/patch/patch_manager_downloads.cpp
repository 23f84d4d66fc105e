// Running a download request: its transfers, four at a time, and its completion.
#include "framework/content/patch/download_request.h"
#include "framework/content/patch/file_transfer.h"
#include "framework/content/patch/patch_manager.h"

namespace DODuzuvozav {

void PatchManager::StartDownload(const Ref<DownloadRequest>& request) {
  // Listed before anything can complete, because `Settle` takes it off the list again. A request
  // without files completes within this call, before the caller gets control back.
  _requestList.push_back(request);
  if (request->FileInfoDict().empty()) return OnComplete(request, true);
  request->downloadRoutine = StartRoutine(DownloadInRoutine(request));
}

// The request is held by value, so it outlives the waits. A failed file ends this routine through
// `OnComplete`, so getting past the last wait means that every file was saved.
Routine PatchManager::DownloadInRoutine(Ref<DownloadRequest> request) {
  for (const auto& [name, fileInfo] : request->FileInfoDict()) {
    while (_downloadingRequestDict.size() > MaxLoadingFileCount) co_await NextFrame();
    StartRoutine(DownloadSingleFile(fileInfo, request));
  }
  while (request->LoadingFileCount() > 0) co_await NextFrame();
  bool success = true;
  // Settled here and not through `OnComplete`, which would stop the very routine that is running.
  // The request hears of its end only after the save.
  if (Settle(request, success)) co_await SaveAppliedInBackground();
  request->OnComplete(success);
}

Routine PatchManager::DownloadSingleFile(AssetBundleFileInfo fileInfo,
                                         Ref<DownloadRequest> request) {
  using enum FileTransfer::State;
  const std::string url = _rootURL + fileInfo.SignedFileName;
  s_logger->Info(LogValues("Start load file:", url));

  const auto join = [&] {
    // A retry must not join a transfer whose failure has just not been reported yet.
    std::shared_ptr<FileTransfer>& recorded = _downloadingRequestDict[url];
    // The entry is empty when the URL is new. Polling an existing one here brings out a timeout
    // that no waiter has seen yet.
    if (!recorded || recorded->Poll(progressTimeout) == Failed) {
      recorded = std::make_shared<FileTransfer>(
          url, PersistentPathOf(fileInfo.SignedFileName), fileInfo,
          request ? FileTransfer::Check::SizeAndHash : FileTransfer::Check::Sign);
    }
    return recorded;
  };
  std::shared_ptr<FileTransfer> transfer = join();
  // Not moved by a later join. With a limit of 15 seconds, joining a transfer that has been silent
  // for 10 sees it fail after about 5, so the file is asked for again. If the new transfer is
  // silent for its full 15, the wait is past the limit and fails.
  const double joined = Time::Now();
  if (request) request->IncreaseLoadingFileCount();

  FileTransfer::State state = Running;
  while (state == Running) {
    co_await NextFrame();
    state = transfer->Poll(progressTimeout);
    // A transfer that was joined may time out before this wait has lasted as long, having stalled
    // mostly before it. That is no stall of this wait's own, and the file is asked for anew.
    if (state == Failed && transfer->HasStalled() &&
        static_cast<float>(Time::Now() - joined) <= progressTimeout) {
      transfer = join();
      state = Running;
    }
    if (request && state == Running) request->UpdateProgress(fileInfo, transfer->ReceivedBytes());
  }

  // Compared by transfer and not by URL, since another waiter may already have put a new transfer
  // under the same URL.
  std::erase_if(_downloadingRequestDict, [&](const auto& each) { return each.second == transfer; });
  // Nothing is awaited between this and `OnComplete` below, so `DownloadInRoutine` cannot see a
  // count of zero and report success before a failure is settled.
  if (request) request->DecreaseLoadingFileCount();
  if (state == Saved) {
    s_logger->Info(LogValues("Download file success:", fileInfo.FileName));
    if (request) request->UpdateProgress(fileInfo, fileInfo.Size);
  } else {
    s_logger->Info("Download file[{0}] failed. Error: {1}", fileInfo.FileName, transfer->Error());
    // One failed file fails the whole request. Without a request, the failure is only logged here.
    if (request) OnComplete(request, false);
  }
}

void PatchManager::OnComplete(const Ref<DownloadRequest>& request, bool success) {
  // Stopped first, so that the routine starts no more files and does not settle the request a
  // second time.
  StopRoutine(request->downloadRoutine);
  if (Settle(request, success)) SaveApplied();
  request->OnComplete(success);
}

bool PatchManager::Settle(const Ref<DownloadRequest>& request, bool& success) {
  std::erase(_requestList, request);
  // Compared before the record lets go of its request. A request that is neither channel's current
  // one leaves `success` as it was and changes no record.
  const bool isPatch = request == _patchUpdateInfo.downloadRequest;
  if (!isPatch && request != _remoteUpdateInfo.downloadRequest) return false;

  UpdateInfo& record = isPatch ? static_cast<UpdateInfo&>(_patchUpdateInfo) : _remoteUpdateInfo;
  record.downloadRequest = nullptr;
  if (success) success = record.updateSuccess.Set(true);
  if (!success || !isPatch || applyPatchManually) return false;
  success = TakePatch();
  return success;
}

void PatchManager::DropDownloads() {
  // The list is emptied before the first `Dispose`, so a change to `_requestList` during the loop
  // cannot disturb it.
  for (const Ref<DownloadRequest>& request : std::exchange(_requestList, {})) request->Dispose();
  _downloadingRequestDict.clear();
}

}  // namespace DODuzuvozav
