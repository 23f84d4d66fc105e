/*
 * Hands a message over to the main thread, where the object is looked up by name only on delivery,
 * so it need not exist yet when the message is sent.
 */
#include "engine/services/native_messages.h"

#include "engine/async/threads.h"
#include "engine/core/console.h"
#include "engine/scene/scene.h"

namespace Engine {
namespace {

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  bool isTaken = false;
  if (const Ref<SceneObject> object = Scene::Find(objectName)) {
    // The loop does not stop at the first taker, so several components may act on one message.
    for (const auto& receiver : object->GetComponents<INativeMessageReceiver>()) {
      if (receiver && receiver->ReceiveNativeMessage(method, text)) isTaken = true;
    }
  }
  if (!isTaken) {
    Console::Warn(fmt::format("The native message {}.{} has no receiver", objectName, method));
  }
}

}  // namespace

void SendNativeMessage(std::string objectName, std::string method, std::string text) {
  MainThread::Post(
      std::bind_front(&Deliver, std::move(objectName), std::move(method), std::move(text)));
}

}  // namespace Engine
