/*
 * Builds a request on the main thread, starts it in `Send` and reads its results from the
 * `WebTransfer` that it shares with the workers. The setters go through `Unsent`, so they raise an
 * error once `Send` has begun. `Send` hands http and https URLs to `HttpWorker`, but reads a local
 * file on the spot and ends it through `CompleteTransfer`. The error, status, headers and body are
 * not atomic, so they are read only once `IsDone` holds.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <cctype>

#include "engine/async/threads.h"
#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/net/web_transfer.h"

namespace Engine {
namespace {

constexpr std::string_view FileScheme = "file://";
constexpr std::size_t SinkChunkSize = 1 << 20;

// Unsigned, because `std::isalnum` is undefined for the negative values that a plain char may
// have.
bool IsTokenCharacter(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Skips the step after an earlier failure, so the first error is the one that stays.
template <class Step>
void Attempt(WebTransfer& transfer, Step step) {
  try {
    if (transfer.error.empty()) step();
  } catch (const std::exception& error) {
    transfer.error = error.what();
  }
}

// A local file's bytes are all there at once; a download's have already gone to the sink.
void FinishSink(WebTransfer& transfer) {
  // The body leaves the transfer here. A file of 2.5 MiB makes writes of 1, 1 and 0.5 MiB; an
  // empty one makes none, but still finishes.
  const SharedBytes body = std::exchange(transfer.body, {});
  for (std::size_t at = 0; at < body.View().size() && !transfer.aborted; at += SinkChunkSize) {
    transfer.sink->Write(body.View().substr(at, SinkChunkSize));
  }
  if (!transfer.aborted) transfer.sink->Finish();
}

}  // namespace

void CompleteTransfer(std::shared_ptr<WebTransfer> transfer) {
  if (!transfer->sink) {
    transfer->done = true;
    return;
  }
  ThreadPool::Post([transfer = std::move(transfer)] {
    Attempt(*transfer, [&] { FinishSink(*transfer); });
    // The sink goes even after an error, and before `done`, which comes last because the main
    // thread reads the results once it sees it.
    transfer->sink.reset();
    transfer->done = true;
  });
}

void WebRequest::Initialize() {
  [[maybe_unused]] static const ListenerId s_joined = Application::Closing().Add(&HttpWorker::Stop);
}

WebRequest::WebRequest(std::string url) : _transfer(std::make_shared<WebTransfer>()) {
  _transfer->url = std::move(url);
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(std::move(url)); }

WebRequest WebRequest::Post(std::string url, std::string body) {
  WebRequest request(std::move(url));
  request._transfer->upload = std::move(body);
  request.SetHeader("Content-Type", "application/octet-stream");
  return request;
}

// `other` leaves with the old transfer, and its destructor aborts that one if it is not done.
WebRequest& WebRequest::operator=(WebRequest other) noexcept {
  std::swap(_transfer, other._transfer);
  std::swap(_sentInFrame, other._sentInFrame);
  std::swap(_aborted, other._aborted);
  return *this;
}

WebTransfer& WebRequest::Unsent() {
  if (_sentInFrame) Raise(ErrorKind::InvalidOperation, "the request has already been sent");
  return *_transfer;
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
  if (name.empty() || !std::ranges::all_of(name, &IsTokenCharacter)) {
    Raise(ErrorKind::Argument, "a header name has a character that is not allowed");
  }
  // The length is given because the NUL would otherwise end the set.
  if (value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos) {
    Raise(ErrorKind::Argument, "the header {} has a character that is not allowed", name);
  }
  // "Name;" is how libcurl is told to send a header without a value.
  Unsent().headers[ToLower(name)] =
      Trim(value).empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
}

void WebRequest::SetTimeout(double seconds) { Unsent().timeout = seconds; }

void WebRequest::SetStallTimeout(double seconds) { Unsent().stallTimeout = seconds; }

void WebRequest::SetSink(std::unique_ptr<DownloadSink> sink) { Unsent().sink = std::move(sink); }

void WebRequest::SetBodyCheck(BodyCheck check) { Unsent().check = std::move(check); }

WebRequest::Completion WebRequest::Send() {
  WebTransfer& transfer = Unsent();
  // Set before anything can fail, so a second `Send` raises an error whatever became of the first.
  _sentInFrame = Time::FrameCount();
  if (_aborted) return Completion(*this);

  const std::string& url = transfer.url;
  const std::string start = ToLower(std::string_view(url).substr(0, 8));
  if ((start.starts_with("http://") || start == "https://") && url.find('\0') == url.npos) {
    Initialize();
    HttpWorker::Start(_transfer);
    return Completion(*this);
  }
  Attempt(transfer, [&] {
    const std::string path = url.substr(start.starts_with(FileScheme) ? FileScheme.size() : 0);
    if (!path.starts_with('/')) Raise(ErrorKind::Network, "not an http, https or file URL");
    if (transfer.upload) Raise(ErrorKind::Network, "cannot post to a file");
    transfer.body = SharedBytes::OfFile(path);
    transfer.received = transfer.expected = transfer.body.View().size();
    transfer.status = 200;
    if (transfer.check) {
      if (std::string refusal = transfer.check(transfer.received, transfer.body.View());
          !refusal.empty()) {
        transfer.body = {};
        Raise(ErrorKind::Network, "{}", refusal);
      }
    }
  });
  CompleteTransfer(_transfer);
  return Completion(*this);
}

void WebRequest::Abort() {
  // A moved-from request has no transfer, and its destructor still comes through here.
  if (!_transfer || _aborted || IsDone()) return;
  _aborted = _transfer->aborted = true;
  HttpWorker::Wake();
}

const std::string& WebRequest::Url() const { return _transfer->url; }

bool WebRequest::IsDone() const {
  // A file sent in frame 10 may be complete at once, yet is done from frame 11. An abort counts
  // without waiting for the worker.
  return _sentInFrame && *_sentInFrame != Time::FrameCount() && (_aborted || _transfer->done);
}

std::uint64_t WebRequest::ReceivedBytes() const { return _transfer->received; }

float WebRequest::Progress() const {
  if (Succeeded()) return 1;
  const double expected = _transfer->expected;
  return expected > 0 ? std::min(1.0, _transfer->received / expected) : 0;
}

std::string WebRequest::Error() const {
  if (!IsDone()) return {};
  return _aborted ? "Request aborted" : _transfer->error;
}

// After an abort the workers may still be writing the outcome, so it is not read.
int WebRequest::Status() const { return HasOutcome() ? _transfer->status : 0; }

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  if (!HasOutcome()) return std::nullopt;
  const auto found = _transfer->responseHeaders.find(ToLower(name));
  if (found == _transfer->responseHeaders.end()) return std::nullopt;
  return found->second;
}

SharedBytes WebRequest::Body() const { return HasOutcome() ? _transfer->body : SharedBytes(); }

std::string WebRequest::TakeBytes() {
  // Empties the shared body, so a second call, or `Body`, gives nothing.
  return HasOutcome() ? std::string(std::exchange(_transfer->body, {}).View()) : std::string();
}

std::string WebRequest::Text() const { return std::string(WithoutByteOrderMark(Body().View())); }

}  // namespace Engine
