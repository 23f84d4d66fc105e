// Fetches one URL for a script. With a save path it keeps a copy, which serves from then on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/routine.h"
#include "engine/net/web_request.h"
#include "engine/script/byte_array.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class FileDownloader : public Object {
 public:
  // Raises an argument error for a save path that leaves the persistent data folder.
  FileDownloader(std::string url, const std::optional<std::string>& savePath);

  // The seconds of real time that an attempt may go without progress; 0 is no limit.
  static void SetDefaultTimeout(float value);
  void SetTimeout(float value) { _timeout = value; }

  // Joins the queue. onProgress(fraction) comes in every frame, onComplete(success) once.
  void Download(LuaFunctionRef onComplete, LuaFunctionRef onProgress);
  // The download itself, outside the queue, with that many further attempts after a failure.
  Routine DownloadInRoutine(int retryTime) { return Transfer(this, retryTime); }
  // Drops both callbacks.
  void Dispose();

  std::optional<ByteArray> GetBytes() const;
  // The scripts' "Destroy". The downloader itself stays usable.
  virtual void DropData() { _bytes.reset(); }

  // When the queue started the download, in milliseconds since the epoch, and `retryTimes` then.
  std::int64_t connSid = 0;
  int maxRetryTimes = 0;
  int retryTimes = 0;

 protected:
  // Takes the response in, and stores it under `newCopyPath` unless that is empty. Raises a format
  // error for a response that is of no use, which counts as a failed attempt.
  virtual Routine SaveData(SharedBytes body, std::string newCopyPath);
  // What bounds the body of each attempt while it arrives; none for a file, which is kept whole.
  virtual WebRequest::BodyCheck BodyBound() const { return {}; }

 private:
  // `self` keeps the downloader for as long as the routine exists.
  Routine Transfer(Ref<FileDownloader> self, int retryTime);
  bool HasSavedCopy() const;
  WebRequest GetWebRequest() const;
  void OnComplete(bool success);

  float _timeout;
  std::string _url;
  // Empty for none.
  std::string _savePath;
  LuaFunctionRef _onComplete;
  LuaFunctionRef _onProgress;
  std::optional<SharedBytes> _bytes;
};

}  // namespace DODuzuvozav
