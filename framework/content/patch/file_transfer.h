// One content file on its way from the server to the disk. It is hashed and written by the workers
// as it arrives, and gets its name only if it is the file that was asked for.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/web_request.h"
#include "framework/content/patch/file_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class FileTransfer {
 public:
  // Of a manifest only the sign is known.
  enum class Check { SizeAndHash, Sign };
  enum class State { Running, Saved, Failed };

  // Starts at once, and is aborted when it is dropped.
  FileTransfer(std::string url, std::string path, const AssetBundleFileInfo& fileInfo, Check check);

  // Fails the transfer once no byte has come for more than `progressTimeout` seconds of game time.
  State Poll(float progressTimeout);

  bool HasStalled() const { return _hasStalled; }
  std::uint64_t ReceivedBytes() const { return _receivedBytes; }
  // Why it failed.
  std::string Error() const;

 private:
  WebRequest _request;
  // From here on the wait is for the disk, which is no stall.
  std::shared_ptr<std::atomic<bool>> _hasArrived = std::make_shared<std::atomic<bool>>(false);
  std::uint64_t _receivedBytes = 0;
  double _lastChangeTime = Time::Now();
  bool _hasStalled = false;
};

}  // namespace DODuzuvozav
