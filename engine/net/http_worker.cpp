/*
 * Runs HTTP transfers on one background thread that drives a libcurl multi handle. `Start` queues
 * a transfer under the lock and wakes the thread, which wraps it in an `Exchange` and lets libcurl
 * call back with headers and data. A finished, timed out or aborted exchange is dropped from the
 * list, and its destructor is what completes the transfer. `Stop` ends the loop, which completes
 * whatever is left with an error, and a later `Start` fails its transfer at once.
 */
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/net/trust_store.h"
#include "engine/net/web_transfer.h"

namespace Engine {
namespace {

constexpr const char* Protocols = "http,https";
constexpr const char* StoppedError = "Request aborted";
constexpr long MaxRedirects = 32;
constexpr long ReceiveBufferSize = 256 * 1024;
// How late a time-out may be noticed.
constexpr int PollMilliseconds = 50;
// It can be long, since `Wake` cuts the wait short.
constexpr int IdleMilliseconds = 60'000;

bool IsSuccess(long status) { return status >= 200 && status < 300; }

// One transfer in the hands of libcurl.
class Exchange {
 public:
  // libcurl is given `this` for its callbacks, so an exchange must stay at one address for its
  // whole life.
  Exchange(CURLM* multi, std::shared_ptr<WebTransfer> transfer)
      : _multi(multi), _transfer(std::move(transfer)) {
    Set(CURLOPT_URL, _transfer->url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, Protocols);
    // Redirects are held to the same protocols, so a server cannot send the transfer on to a file:
    // address.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, Protocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, MaxRedirects);
    // Keeps libcurl from using signals, which do not go well with several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_BUFFERSIZE, ReceiveBufferSize);
    Set(CURLOPT_ERRORBUFFER, _details);
    // The stream's store, in place of the bundle that libcurl was built with, and its rule that a
    // chain ends at a root: libcurl would stop at any certificate of the store. A store that
    // libcurl kept from an earlier connection would replace this one.
    Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    Set(CURLOPT_CA_CACHE_TIMEOUT, 0L);
    Set(CURLOPT_SSL_OPTIONS, static_cast<long>(CURLSSLOPT_NO_PARTIALCHAIN));
    Set(CURLOPT_SSL_CTX_FUNCTION, &Exchange::OnTls);
    Set(CURLOPT_PRIVATE, this);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_WRITEFUNCTION, &Exchange::OnData);
    Set(CURLOPT_HEADERDATA, this);
    Set(CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
    if (const auto& upload = _transfer->upload) {
      // The size is given because the data may contain zero bytes. libcurl does not copy the data,
      // so the transfer has to keep it until the handle is gone.
      Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(upload->size()));
      Set(CURLOPT_POSTFIELDS, upload->data());
    }
    // Without this a large upload waits a second for a go-ahead that many servers never send.
    _headers.reset(curl_slist_append(nullptr, "Expect:"));
    // Appending to a list that is not empty returns the same head, so the owner in `_headers`
    // stays right.
    for (const auto& [name, line] : _transfer->headers) {
      curl_slist_append(_headers.get(), line.c_str());
    }
    Set(CURLOPT_HTTPHEADER, _headers.get());
    curl_multi_add_handle(_multi, _easy.get());
  }
  Exchange(const Exchange&) = delete;

  // The handle leaves libcurl first, so that no callback can touch the transfer once it is handed
  // on. An exchange that has not ended by now was aborted or the worker has stopped.
  ~Exchange() {
    curl_multi_remove_handle(_multi, _easy.get());
    if (!_ended) _transfer->error = StoppedError;
    CompleteTransfer(std::move(_transfer));
  }

  void End(CURLcode code) {
    _ended = true;
    WebTransfer& transfer = *_transfer;
    transfer.status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
    // The -1 asks for the last request of a redirect chain, so headers of the earlier responses
    // are left out. Names are stored in lower case.
    for (curl_header* header = nullptr;
         (header = curl_easy_nextheader(_easy.get(), CURLH_HEADER, -1, header));) {
      transfer.responseHeaders[ToLower(header->name)] = header->value;
    }
    transfer.body = SharedBytes(std::move(_body));
    // An error set by a callback or a check names the real cause, where libcurl would report just
    // a failed write.
    if (!transfer.error.empty()) return;
    if (code != CURLE_OK) {
      transfer.error = _details[0] ? _details : curl_easy_strerror(code);
    } else if (!IsSuccess(transfer.status)) {
      transfer.error = fmt::format("HTTP {}", transfer.status);
    }
  }

  // Also the place where time-outs are noticed, so it has to be called regularly. A transfer that
  // times out does not pass through `End`, which would have filled in its status, headers and
  // body.
  bool IsOver() {
    if (_ended || _transfer->aborted) return true;
    const double now = Time::RealTime();
    // Body bytes in, body bytes out and header bytes together: a change in the sum restarts the
    // stall clock. With a stall limit of 10 and the last move at 100, the transfer fails once the
    // time is past 110.
    const std::uint64_t moved = _transfer->received + Info<curl_off_t>(CURLINFO_SIZE_UPLOAD_T) +
                                Info<long>(CURLINFO_HEADER_SIZE);
    if (moved != std::exchange(_moved, moved)) _lastMove = now;
    const auto isPast = [now](double since, double limit) {
      return limit > 0 && now - since > limit;
    };
    _ended = isPast(_start, _transfer->timeout) || isPast(_lastMove, _transfer->stallTimeout);
    if (_ended) _transfer->error = "Request timeout";
    return _ended;
  }

 private:
  static std::size_t OnData(char* data, std::size_t, std::size_t size, void* exchange) {
    auto& self = *static_cast<Exchange*>(exchange);
    WebTransfer& transfer = *self._transfer;
    try {
      if (!transfer.sink) {
        // Without a sink the body is gathered here. With one, the body of an unsuccessful response
        // is dropped, so that an error page does not end up in the download.
        self._body.append(data, size);
      } else if (IsSuccess(self.Info<long>(CURLINFO_RESPONSE_CODE))) {
        transfer.sink->Write({data, size});
      }
      // libcurl gives -1 for an unknown length, which becomes 0.
      transfer.expected =
          std::max<curl_off_t>(0, self.Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T));
      // The check gets the larger of what has come and what was announced: 200 bytes of an
      // announced 1000 are judged as 1000.
      if (!self.MayGoOn(std::max<std::uint64_t>(transfer.received + size, transfer.expected),
                        self._body)) {
        // Swapping gives the memory back, which clearing need not do.
        std::string().swap(self._body);
        return CURL_WRITEFUNC_ERROR;
      }
    } catch (const std::exception& error) {
      transfer.error = error.what();
      return CURL_WRITEFUNC_ERROR;
    }
    transfer.received += size;
    return transfer.aborted ? CURL_WRITEFUNC_ERROR : size;
  }

  // Fails the transfer when its check refuses the body so far, or raises: nothing may unwind
  // through libcurl.
  bool MayGoOn(std::uint64_t length, std::string_view bytes) {
    if (!_transfer->check) return true;
    try {
      // An empty text means that the check agrees.
      std::string refusal = _transfer->check(length, bytes);
      if (refusal.empty()) return true;
      _transfer->error = std::move(refusal);
    } catch (const std::exception& error) {
      _transfer->error = error.what();
    }
    return false;
  }

  // libcurl undoes any transfer coding that it knows, with no bound on what that gives, although
  // none but chunked is ever asked for. So a response with another fails before its body is read.
  // The length of the body that will be kept is judged here too.
  static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* exchange) {
    auto& self = *static_cast<Exchange*>(exchange);
    const std::string_view line(data, size);
    // libcurl keeps every header and trailer line. It bounds the header lines of a request, but of
    // a trailer line only its length.
    self._headerBytes += size;
    if (self._headerBytes > WebRequest::MaxHeaderBytes) {
      self._transfer->error =
          fmt::format("the response has more than {} bytes of header and trailer lines",
                      WebRequest::MaxHeaderBytes);
      return 0;
    }
    // Each response of a redirect or a go-ahead starts with its status line.
    if (line.starts_with("HTTP/")) {
      self._chunkedCount = 0;
      // "HTTP/1.1 200 OK" gives 200, and a line without a readable number gives 0, which is no
      // success.
      const std::vector<std::string_view> words = Split(Trim(line), ' ');
      self._status = words.size() > 1 ? ParseNumber<long>(words[1]).value_or(0) : 0;
    }
    const std::size_t colon = line.find(':');
    if (colon == line.npos) return size;
    const std::string name = ToLower(Trim(line.substr(0, colon)));
    // Judged before any of the body is read. The length of a redirect or an error page is not put
    // to the check here.
    if (name == "content-length" && IsSuccess(self._status)) {
      const auto length = ParseNumber<std::uint64_t>(Trim(line.substr(colon + 1)));
      // A result other than `size` makes libcurl fail the transfer. A length that cannot be parsed
      // is left to libcurl.
      return !length || self.MayGoOn(*length, {}) ? size : 0;
    }
    if (name != "transfer-encoding") return size;
    const std::string_view codings = Trim(line.substr(colon + 1));
    // "gzip, chunked" fails at its first coding and "chunked, chunked" at its second. The count
    // also runs across several such headers of one response.
    for (const std::string_view coding : Split(codings, ',')) {
      if (Trim(coding).empty()) continue;
      if (ToLower(Trim(coding)) != "chunked" || ++self._chunkedCount > 1) {
        self._transfer->error =
            fmt::format("the response has a transfer coding other than chunked: {}", codings);
        return 0;
      }
    }
    return size;
  }

  // The context is an SSL_CTX when libcurl is built on OpenSSL or a library with its interface,
  // which the cast relies on.
  static CURLcode OnTls(CURL*, void* context, void*) {
    TrustTheStore(static_cast<ssl_ctx_st*>(context));
    return CURLE_OK;
  }

  // The libcurl function is variadic and converts nothing, so the value must have the exact type
  // of the option: 1L rather than 1 for a long.
  template <class Value>
  void Set(CURLoption option, Value value) {
    curl_easy_setopt(_easy.get(), option, value);
  }

  // libcurl writes through the pointer, so `Value` must be the type that belongs to `what`, such
  // as long or curl_off_t.
  template <class Value>
  Value Info(CURLINFO what) const {
    Value value{};
    curl_easy_getinfo(_easy.get(), what, &value);
    return value;
  }

  CURLM* _multi;
  std::shared_ptr<WebTransfer> _transfer;
  char _details[CURL_ERROR_SIZE] = {};
  // Declared before `_easy`, and so destroyed after it, because the handle points to this list and
  // to `_details`.
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> _headers{nullptr,
                                                                       &curl_slist_free_all};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> _easy{curl_easy_init(), &curl_easy_cleanup};
  std::string _body;
  double _start = Time::RealTime();
  // Starts with the transfer, so a connection that never moves a byte stalls as well.
  double _lastMove = _start;
  std::uint64_t _moved = 0;
  int _chunkedCount = 0;
  long _status = 0;
  std::uint64_t _headerBytes = 0;
  bool _ended = false;
};

class Worker {
 public:
  void Start(std::shared_ptr<WebTransfer> transfer) {
    const std::scoped_lock lock(_mutex);
    if (_stopped) {
      transfer->error = StoppedError;
      return CompleteTransfer(std::move(transfer));
    }
    // The handle must exist before the thread starts, since `Run` uses it without looking.
    if (!_multi) {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      _multi.reset(curl_multi_init());
      _thread = std::thread([this] { Run(); });
    }
    _arrived.push_back(std::move(transfer));
    Wake();
  }

  // Unlike the other multi functions, this one may be called from another thread. A wake that
  // comes before the wait makes the next wait return at once, so an arrival in between is not
  // missed.
  void Wake() {
    if (_multi) curl_multi_wakeup(_multi.get());
  }

  // The lock is let go before the join, because the thread needs it to see `_stopped`. The multi
  // handle goes last, since the exchanges detach from it as they are destroyed on the thread.
  void Stop() {
    {
      const std::scoped_lock lock(_mutex);
      _stopped = true;
    }
    Wake();
    if (_thread.joinable()) _thread.join();
    _multi.reset();
  }

 private:
  void Run() {
    // A list, because its elements do not move when others come or go. Leaving `Run` destroys the
    // rest and so completes them.
    std::list<Exchange> running;
    while (TakeArrivals(running)) {
      int count = 0;
      curl_multi_perform(_multi.get(), &count);
      // Messages are read to the end before anything is removed, as a message does not outlive the
      // removal of its handle.
      while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
        void* exchange = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &exchange);
        static_cast<Exchange*>(exchange)->End(message->data.result);
      }
      running.remove_if([](Exchange& exchange) { return exchange.IsOver(); });
      curl_multi_poll(_multi.get(), nullptr, 0,
                      running.empty() ? IdleMilliseconds : PollMilliseconds, nullptr);
    }
  }

  bool TakeArrivals(std::list<Exchange>& running) {
    const std::scoped_lock lock(_mutex);
    // Arrivals are taken even after a stop, so that they too are completed when `running` is
    // destroyed.
    for (auto& transfer : _arrived) running.emplace_back(_multi.get(), std::move(transfer));
    _arrived.clear();
    return !_stopped;
  }

  // Guards `_arrived` and `_stopped`.
  std::mutex _mutex;
  std::vector<std::shared_ptr<WebTransfer>> _arrived;
  bool _stopped = false;
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> _multi{nullptr, &curl_multi_cleanup};
  std::thread _thread;
};

// Not destroyed at exit, so the thread ends through `Stop` alone.
[[clang::no_destroy]] Worker s_worker;

}  // namespace

void HttpWorker::Start(std::shared_ptr<WebTransfer> transfer) {
  s_worker.Start(std::move(transfer));
}

void HttpWorker::Wake() { s_worker.Wake(); }

void HttpWorker::Stop() { s_worker.Stop(); }

}  // namespace Engine
