// What a `WebRequest` shares with the threads that carry it out.
#pragma once

#include <atomic>
#include <map>

#include "engine/net/web_request.h"

namespace Engine {

// From sending until `done`, only the workers touch what is not atomic.
struct WebTransfer {
  std::string url;
  std::optional<std::string> upload;
  // Whole lines, by lower-case name.
  std::map<std::string, std::string> headers;
  double timeout = 0;
  double stallTimeout = 0;
  std::unique_ptr<DownloadSink> sink;
  WebRequest::BodyCheck check;

  std::atomic<bool> aborted = false;
  std::atomic<std::uint64_t> received = 0;
  std::atomic<std::uint64_t> expected = 0;
  std::atomic<bool> done = false;

  std::string error;
  int status = 0;
  // Values, by lower-case name.
  std::map<std::string, std::string> responseHeaders;
  SharedBytes body;
};

// Lets the sink finish, on the thread pool, and then marks the transfer done.
void CompleteTransfer(std::shared_ptr<WebTransfer> transfer);

// The one thread that runs every http and https transfer. It starts with the first.
namespace HttpWorker {

void Start(std::shared_ptr<WebTransfer> transfer);
// Has the thread look for aborted transfers now.
void Wake();
// Fails every transfer, present and future, and joins the thread.
void Stop();

}  // namespace HttpWorker

}  // namespace Engine
