// A TCP or WebSocket connection to a server. It never blocks, and lives on the main thread: the
// frame loop moves the bytes and tells the listener what happened.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/async/task.h"
#include "engine/net/ip_address.h"

namespace Engine {

// What is not set keeps the system's default.
struct TcpOptions {
  std::optional<bool> noDelay;
  std::optional<int> receiveBufferSize;
  std::optional<int> sendBufferSize;
  std::optional<int> sendTimeoutMilliseconds;
  std::optional<int> receiveTimeoutMilliseconds;
};

class Connection {
 public:
  // None of these is called from inside a call to the connection.
  class Listener {
   public:
    virtual void OnOpened() = 0;
    // The next piece of the stream. Over WebSocket the stream is the binary messages, joined.
    virtual void OnBytes(std::string_view bytes) = 0;
    // The peer has closed. Only a WebSocket has a code and a message.
    virtual void OnClosed(int /*code*/, std::string_view /*message*/) {}
    // Opening, reading or a WebSocket's writing has failed. Nothing follows.
    virtual void OnFailed(std::string_view reason) = 0;

   protected:
    ~Listener() = default;
  };

  // Both raise a network error when the attempt cannot even begin. A text that is no URI is a
  // format error. Over "wss" the server's certificate and name are verified.
  static Connection OverTcp(const IPAddress& address, int port, const TcpOptions& options,
                            Listener& listener);
  static Connection OverWebSocket(std::string_view uri, Listener& listener);

  Connection(Connection&&) = default;
  Connection& operator=(Connection&&) = delete;
  // Closes it. The listener hears nothing more, even if it is being called.
  ~Connection();

  // Over TCP the task completes when the system has the bytes, and the next send must wait for it.
  // A WebSocket queues them as one binary message. The task fails when they cannot be sent.
  Task<> Send(std::string_view bytes);

  class Channel;

 private:
  explicit Connection(std::shared_ptr<Channel> channel) : _channel(std::move(channel)) {}

  std::shared_ptr<Channel> _channel;
};

}  // namespace Engine
