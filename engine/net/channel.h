// What the two kinds of `Connection` share. Only their .cpp files include it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/net/connection.h"

namespace boost::asio {
class io_context;
}

namespace Engine {

// The working part of a connection. Its pending operations keep it alive after the `Connection`.
class Connection::Channel {
 public:
  virtual ~Channel() = default;

  virtual void Send(std::string_view bytes, const TaskSource<>& sent) = 0;

  void Abandon() {
    _listener = nullptr;
    Close();
  }

  // Raises a network error for a number that is no port.
  static std::uint16_t CheckPort(std::int64_t port);

 protected:
  explicit Channel(Listener& listener) : _listener(&listener) {}

  // Made, and joined to the frame loop, by the first connection.
  static boost::asio::io_context& Context();

  virtual void Close() = 0;

  // Both count the start of `_received` against this frame's share; one hands it to the listener.
  void Deliver(std::size_t count);
  static void Discard(std::size_t count);
  void Fail(std::string_view reason);

  Listener* _listener;
  std::array<char, 65536> _received;
};

}  // namespace Engine
