/*
 * Fetches a URL, or the copy kept from an earlier fetch, and tries again after failures that
 * another attempt may cure. Each attempt builds a new request, reports its progress frame by
 * frame, and hands the body to the virtual SaveData. A transfer that runs to its end goes through
 * OnComplete once, which frees the queue's slot and then tells the script.
 */
#include "framework/content/downloads/file_downloader.h"

#include <filesystem>
#include <unordered_set>

#include "engine/device/application.h"
#include "engine/device/files.h"
#include "framework/content/downloads/downloader_manager.h"
#include "framework/content/in_background.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/utility/saved_files.h"

namespace DODuzuvozav {
namespace {

namespace fs = std::filesystem;

constinit ClassLogger s_logger("FileDownloader");
// Read when a downloader is constructed, so a change leaves existing downloaders as they are.
float s_defaultTimeout = 15;

// Saved copies may lie anywhere, so a folder is tidied when this process first downloads into it.
Routine RemoveLeftoversBeside(std::string path) {
  [[clang::no_destroy]] static std::unordered_set<std::string> s_tidied;
  const std::string folder = fs::path(path).parent_path();
  // An empty path means that this download writes no file. For a folder seen before, insert gives
  // false and the work is skipped.
  if (path.empty() || !s_tidied.insert(folder).second) co_return;
  co_await InBackground(
      [folder] { Files::RemoveLeftovers(folder, Application::PersistentDataPath()); });
}

}  // namespace

FileDownloader::FileDownloader(std::string url, const std::optional<std::string>& savePath)
    : _timeout(s_defaultTimeout), _url(std::move(url)) {
  if (savePath && !savePath->empty()) _savePath = Utility::InDataFolder(*savePath);
}

void FileDownloader::SetDefaultTimeout(float value) { s_defaultTimeout = value; }

void FileDownloader::Download(LuaFunctionRef onComplete, LuaFunctionRef onProgress) {
  // Both are stored before the queue gets the downloader, so they are in place whenever it starts
  // the transfer.
  _onComplete = std::move(onComplete);
  _onProgress = std::move(onProgress);
  DownloaderManager::Instance()->Download(this);
}

void FileDownloader::Dispose() { _onComplete = _onProgress = {}; }

// Makes a new copy at each call. An empty body gives an empty array, while nothing at all means
// not loaded yet or dropped.
std::optional<ByteArray> FileDownloader::GetBytes() const {
  if (!_bytes) return std::nullopt;
  return ByteArray{std::string(_bytes->View())};
}

bool FileDownloader::HasSavedCopy() const { return Files::Exists(_savePath); }

WebRequest FileDownloader::GetWebRequest() const {
  // Asked once, so that the log and the URL agree. A saved copy is used without asking the server
  // whether it has changed.
  const bool isSaved = HasSavedCopy();
  if (isSaved) {
    s_logger->Info(LogValues("Local file from local: ", fs::path(_savePath).filename().string()));
  } else {
    s_logger->Info(LogValues("Download file: ", _url));
  }
  auto request = WebRequest::Get(isSaved ? "file://" + _savePath : _url);
  request.SetStallTimeout(_timeout);
  // Each attempt needs a new check: the one for images remembers the sides it has read, which must
  // not carry over to another body.
  request.SetBodyCheck(BodyBound());
  return request;
}

Routine FileDownloader::Transfer([[maybe_unused]] Ref<FileDownloader> self, int retryTime) {
  // With a retryTime of 2 there are at most three attempts, made with 2, 1 and 0 left; a failure
  // at 0 ends the download.
  for (;; --retryTime) {
    WebRequest request = GetWebRequest();
    request.Send();
    while (!request.IsDone()) {
      LuaFunctionHelper::Call(_onProgress, request.Progress());
      co_await NextFrame();
    }
    try {
      if (!request.Succeeded()) Raise(ErrorKind::Network, "{}", request.Error());
      // A body that was read from the saved copy is not written back over it.
      const std::string newCopyPath = HasSavedCopy() ? "" : _savePath;
      co_await RemoveLeftoversBeside(newCopyPath);
      co_await SaveData(request.Body(), newCopyPath);
      break;
    } catch (const std::exception& error) {
      s_logger->Warn(
          LogValues("Download file failed. URL: [", request.Url(), "], Error: ", error.what()));
      // Fetching again makes no room on the disk, and no file of what lies at the save path.
      const std::string kind = KindOf(error);
      if (retryTime <= 0 || kind == ErrorKind::File || kind == ErrorKind::Argument) {
        co_return OnComplete(false);
      }
    }
  }
  OnComplete(true);
}

Routine FileDownloader::SaveData(SharedBytes body, std::string newCopyPath) {
  // An empty body still counts as a success but is not stored, so it cannot serve as the saved
  // copy later.
  if (!newCopyPath.empty() && !body.View().empty()) {
    co_await InBackground([newCopyPath, body] { Files::Write(newCopyPath, body.View()); });
  }
  _bytes = body;
}

void FileDownloader::OnComplete(bool success) {
  // Taken out first, because Dispose clears it. The script is called last, when the slot is free
  // and the old callbacks are gone, so it may start this downloader again from inside the callback
  // without its new callbacks being wiped.
  const LuaFunctionRef onComplete = _onComplete;
  Dispose();
  if (const auto& queue = DownloaderManager::Instance()) queue->OnDownloadComplete(this);
  LuaFunctionHelper::Call(onComplete, success);
}

}  // namespace DODuzuvozav
