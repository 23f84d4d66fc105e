// Messages from the phone's native code to a named scene object.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

// For a component to implement.
struct INativeMessageReceiver {
  // False when it has no such method.
  virtual bool ReceiveNativeMessage(std::string_view method, const std::string& text) = 0;

 protected:
  ~INativeMessageReceiver() = default;
};

// Any thread may send. At the start of the next frame the message is offered to each component of
// the active object of that name; a warning is written when none takes it.
void SendNativeMessage(std::string objectName, std::string method, std::string text);

}  // namespace Engine
