/*
 * Runs a real nginx as a child process on a loopback port that the system picks. The constructor
 * holds a port, writes the configuration into a temporary folder, starts nginx on it and returns
 * once a ping is answered. TakeRequests reads the access log in that folder and remembers how far
 * it came, so a path is given once.
 */
#include "tests/support/servers/static_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "engine/core/text.h"
#include "engine/device/files.h"

namespace Testing {
namespace {

using namespace Engine;

// This is a fmt template: doubled braces come out single, and the two fields take the port and the
// root. With neither daemon nor master process, nginx is the one process that Process watches and
// kills. The ping has no log entry, so waiting does not show up among the requests.
constexpr std::string_view Configuration = R"(
  daemon off;
  master_process off;
  pid nginx.pid;
  events {{}}
  http {{
    client_body_temp_path temp;
    fastcgi_temp_path temp;
    proxy_temp_path temp;
    scgi_temp_path temp;
    uwsgi_temp_path temp;
    log_format paths $uri;
    access_log requests paths;
    sendfile on;
    server {{
      listen 127.0.0.1:{};
      root "{}";
      location = /.ping {{ access_log off; return 204; }}
    }}
  }}
)";

sockaddr_in Loopback(int port) {
  return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Waits for a byte of the answer, since the kernel completes connections to a listening socket
// before nginx has turned to them.
bool Answers(int port) {
  constexpr std::string_view Ping = "GET /.ping HTTP/1.0\r\n\r\n";
  const int connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const ScopeExit close([connection] { ::close(connection); });
  const sockaddr_in address = Loopback(port);
  char answer = 0;
  return ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
         ::send(connection, Ping.data(), Ping.size(), MSG_NOSIGNAL) > 0 &&
         ::recv(connection, &answer, 1, 0) == 1;
}

}  // namespace

StaticServer::StaticServer(const std::string& root) {
  // Bound but not listening, this keeps the port from other tests and lets nginx have it.
  const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const ScopeExit close([holder] { ::close(holder); });
  const int on = 1;
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  auto* general = reinterpret_cast<sockaddr*>(&address);
  // Linux lets nginx bind the held port because both sockets have SO_REUSEADDR and the holder does
  // not listen.
  if (::bind(holder, general, size) != 0 || ::getsockname(holder, general, &size) != 0 ||
      ::setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
    Raise(ErrorKind::Network, "cannot get a port on loopback");
  }
  _port = ntohs(address.sin_port);
  const std::string file = _folder.Write("nginx.conf", fmt::format(Configuration, _port, root));
  _nginx.emplace(std::vector<std::string>{"/usr/sbin/nginx", "-e", "stderr", "-p", _folder.Path(),
                                          "-c", file});
  // The holder is closed on return, when nginx already has the port.
  WaitForAnswer();
}

std::string StaticServer::Url(std::string_view path) const {
  return fmt::format("http://127.0.0.1:{}{}", _port, path);
}

std::vector<std::string> StaticServer::TakeRequests() {
  // nginx logs a request after its answer, but before it turns to another.
  WaitForAnswer();
  const std::string log = Files::Read(_folder.Path("requests"));
  // The exchange yields the old length as the start and stores the new one. The log ends with a
  // line break, so "/a\n/b\n" splits into "/a", "/b" and an empty item, which is dropped below.
  const auto lines = Split(std::string_view(log).substr(std::exchange(_taken, log.size())), '\n');
  return {lines.begin(), lines.end() - 1};
}

void StaticServer::WaitForAnswer() {
  while (!Answers(_port)) {
    // Without this check, an nginx that refused its configuration would be waited for without end.
    if (!_nginx->IsRunning()) Raise(ErrorKind::Network, "nginx has ended: {}", _nginx->Err());
    ::usleep(2000);
  }
}

}  // namespace Testing
