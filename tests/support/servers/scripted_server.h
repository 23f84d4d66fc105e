// An HTTP server on loopback whose answers a test writes byte for byte, faults included.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Testing {

class ScriptedServer {
 public:
  struct Request {
    std::string path;
    // The request line and the headers.
    std::string head;
    std::string body;
  };
  struct Answer {
    static Answer With(int status, std::string_view body, std::string_view headerLines = {});

    std::string bytes;
    // Keeps the connection open and silent afterwards, in place of closing it.
    bool thenStall = false;
    // Sent again and again after `bytes`, as a body that never ends, until the peer stops reading
    // or `EndlessBytes` have gone.
    std::string thenRepeat;
  };

  // Where a client that never stops reading is cut off.
  static constexpr std::size_t EndlessBytes = std::size_t{1} << 30;

  // `answer` runs on the server's thread, for one request at a time.
  explicit ScriptedServer(std::function<Answer(const Request&)> answer);
  ~ScriptedServer();

  std::string Url(std::string_view path = "/") const;
  std::vector<Request> Requests() const;

 private:
  void Serve();

  std::function<Answer(const Request&)> _answer;
  int _socket;
  int _port = 0;
  mutable std::mutex _mutex;
  std::vector<Request> _requests;
  std::thread _thread;
};

}  // namespace Testing
