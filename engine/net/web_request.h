// One GET or POST of an http, https or file URL. The transfer goes on between frames; the request
// itself belongs to the main thread, and is aborted when it is dropped.
//
// Certificates are verified, and redirects are followed to http and https only. A body is kept as
// sent, whatever its content coding, and a transfer coding other than chunked fails the request. A
// file URL is "file://" and a path, with nothing escaped; an absolute path alone serves as well.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/waits.h"
#include "engine/device/shared_bytes.h"

namespace Engine {

struct WebTransfer;

// Takes a response's body in place of memory. Its calls come one at a time, on worker threads, and
// an error from one fails the request with that error's message. It is destroyed, finished or not,
// before the request is done, unless the request was aborted.
class DownloadSink {
 public:
  virtual ~DownloadSink() = default;

  // Never gets the body of a response that reports an error.
  virtual void Write(std::string_view bytes) = 0;
  // The whole body has arrived. This may be slow: it holds up no other transfer.
  virtual void Finish() = 0;
};

class WebRequest {
 public:
  class Completion final : public Wait {
   public:
    explicit Completion(const WebRequest& request) : _request(request) {}
    bool IsOver() override { return _request.IsDone(); }

   private:
    const WebRequest& _request;
  };

  // Ties the transfers to the application's life. The network is not touched until it is needed.
  static void Initialize();

  // Judges a body while it arrives, from the length that its response declares and then from the
  // bytes so far each time more have come; `length` is the larger of the two, and the bytes are
  // empty when a sink takes them. A message stops the transfer and fails the request with it. A
  // file's bytes are judged once, whole, inside `Send`. The calls come one at a time, on worker
  // threads for the network.
  using BodyCheck = std::function<std::string(std::uint64_t length, std::string_view bytes)>;

  // The most bytes of header and trailer lines that the responses of a request, its redirects
  // included, may have together. One more fails the request. libcurl's own bound on the header
  // lines alone is higher.
  static constexpr std::uint64_t MaxHeaderBytes = 256 << 10;

  static WebRequest Get(std::string url);
  // Of the type "application/octet-stream", unless a header gives another.
  static WebRequest Post(std::string url, std::string body);

  WebRequest(WebRequest&&) noexcept = default;
  WebRequest& operator=(WebRequest other) noexcept;
  ~WebRequest() { Abort(); }

  // ---- Before sending ----

  // Replaces a header of that name. Raises an argument error for a name that is not a token, or a
  // value with a line break or a NUL.
  void SetHeader(std::string_view name, std::string_view value);
  // Seconds of real time for the whole transfer, and without a byte moving. Either fails it with
  // "Request timeout"; 0 is no limit.
  void SetTimeout(double seconds);
  void SetStallTimeout(double seconds);
  void SetSink(std::unique_ptr<DownloadSink> sink);
  void SetBodyCheck(BodyCheck check);

  // Starts the transfer, once; the result may be awaited or ignored.
  Completion Send();

  // ---- At any time ----

  // Fails a request that is not done, with "Request aborted".
  void Abort();

  const std::string& Url() const;
  // Never in the frame in which it was sent.
  bool IsDone() const;
  std::uint64_t ReceivedBytes() const;
  // From 0 to 1; 0 while the size is unknown.
  float Progress() const;

  // ---- When it is done; empty until then ----

  // A status outside 200 to 299 is an error, such as "HTTP 404".
  bool Succeeded() const { return IsDone() && Error().empty(); }
  std::string Error() const;
  int Status() const;
  std::optional<std::string> ResponseHeader(std::string_view name) const;

  // A large local file is mapped, not read.
  SharedBytes Body() const;
  std::string TakeBytes();
  // The body without a byte order mark.
  std::string Text() const;

 private:
  explicit WebRequest(std::string url);

  WebTransfer& Unsent();
  bool HasOutcome() const { return IsDone() && !_aborted; }

  std::shared_ptr<WebTransfer> _transfer;
  std::optional<int> _sentInFrame;
  bool _aborted = false;
};

}  // namespace Engine
