/*
 * Accepts connections on one background thread and serves them in turn: it reads a request, asks
 * the test's function for the answer, records the request, sends the bytes and closes the
 * connection or keeps it. The constructor listens before it starts the thread, so clients may
 * connect as soon as the object exists. The mutex guards the list of requests, which the test
 * reads from its own thread.
 */
#include "tests/support/servers/scripted_server.h"

#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace Testing {
namespace {

// Reads up to the blank line, then as many body bytes as Content-Length tells, or none without
// that header. Gives nothing when the peer closes or fails before the request is complete.
std::optional<ScriptedServer::Request> ReadRequest(int connection) {
  std::string bytes;
  const auto readMore = [&] {
    char buffer[16384];
    const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
    if (count > 0) bytes.append(buffer, count);
    return count > 0;
  };
  while (bytes.find("\r\n\r\n") == bytes.npos) {
    if (!readMore()) return std::nullopt;
  }
  const std::string head = bytes.substr(0, bytes.find("\r\n\r\n") + 4);
  const std::string_view lengthName = "Content-Length: ";
  const std::size_t lengthAt = head.find(lengthName);
  const std::size_t length =
      lengthAt == head.npos ? 0 : std::stoul(head.substr(lengthAt + lengthName.size()));
  while (bytes.size() < head.size() + length) {
    if (!readMore()) return std::nullopt;
  }
  // "GET /a HTTP/1.1" splits at its spaces into "GET", "/a" and the rest, so item 1 is the path,
  // with its query if it has one.
  return {{std::string(Engine::Split(head, ' ').at(1)), head, bytes.substr(head.size())}};
}

// A client that stops reading without closing holds the server no longer than this.
void Repeat(int connection, std::string_view bytes) {
  const timeval limit{.tv_sec = 10};
  ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  for (std::size_t sent = 0; sent < ScriptedServer::EndlessBytes; sent += bytes.size()) {
    // Without MSG_NOSIGNAL, a peer that has closed would raise SIGPIPE and end the whole test
    // process.
    if (::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) <= 0) return;
  }
}

}  // namespace

// Every line in `headerLines` must bring its own "\r\n", because the blank line that ends the head
// follows it directly.
ScriptedServer::Answer ScriptedServer::Answer::With(int status, std::string_view body,
                                                    std::string_view headerLines) {
  return {fmt::format("HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}",
                      status, body.size(), headerLines, body)};
}

ScriptedServer::ScriptedServer(std::function<Answer(const Request&)> answer)
    : _answer(std::move(answer)), _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  // The port is left at 0, so the system picks a free one, and getsockname reads it back into
  // `address`.
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  auto* general = reinterpret_cast<sockaddr*>(&address);
  if (::bind(_socket, general, size) != 0 || ::listen(_socket, SOMAXCONN) != 0 ||
      ::getsockname(_socket, general, &size) != 0) {
    Engine::Raise(Engine::ErrorKind::Network, "cannot listen on loopback");
  }
  _port = ntohs(address.sin_port);
  _thread = std::thread([this] { Serve(); });
}

ScriptedServer::~ScriptedServer() {
  ::shutdown(_socket, SHUT_RDWR);
  // On Linux the shutdown makes the waiting accept4 fail, which ends Serve. The descriptor is
  // closed only after the join, so the thread cannot use a number that has been given out anew.
  _thread.join();
  ::close(_socket);
}

std::string ScriptedServer::Url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

std::vector<ScriptedServer::Request> ScriptedServer::Requests() const {
  const std::scoped_lock lock(_mutex);
  return _requests;
}

void ScriptedServer::Serve() {
  std::vector<int> stalled;
  for (int connection; (connection = ::accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    Answer answer;
    if (const auto request = ReadRequest(connection)) {
      answer = _answer(*request);
      const std::scoped_lock lock(_mutex);
      // Recorded before the answer is sent, so a client that has its answer also finds its request
      // in Requests().
      _requests.push_back(*request);
    }
    ::send(connection, answer.bytes.data(), answer.bytes.size(), MSG_NOSIGNAL);
    if (!answer.thenRepeat.empty()) Repeat(connection, answer.thenRepeat);
    answer.thenStall ? stalled.push_back(connection) : void(::close(connection));
  }
  // Stalled connections stay open until the accept loop ends, which is when the server is
  // destroyed.
  for (const int connection : stalled) ::close(connection);
}

}  // namespace Testing
