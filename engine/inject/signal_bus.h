// Lets services send each other signals without knowing each other. A signal is any value, and
// its type decides who hears it. Main thread only.
#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>

#include "engine/core/event.h"
#include "engine/inject/container.h"

namespace Engine {

class SignalBus final : public Object {
 public:
  template <class Signal>
  ListenerId Subscribe(std::function<void(const Signal&)> listener) {
    return _channels[typeid(Signal)].Add([listener = std::move(listener)](const void* signal) {
      listener(*static_cast<const Signal*>(signal));
    });
  }

  void Unsubscribe(ListenerId id) {
    for (auto& [type, channel] : _channels) channel.Remove(id);
  }

  // Calls the listeners before it returns; an error from one reaches the caller.
  template <class Signal>
  void Fire(const Signal& signal) {
    _channels[typeid(Signal)].Invoke(&signal);
  }

 private:
  std::unordered_map<std::type_index, Event<const void*>> _channels;
};

class SignalBusInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override {
    container.Bind<SignalBus>().In(Binding::Scope::Single);
  }
};

}  // namespace Engine
