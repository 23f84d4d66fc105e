// Turns the events of animation clips into calls of script functions, one for each event name.
#pragma once

#include <map>
#include <string>

#include "engine/scene/behaviour.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

class AnimationEventStub final : public Behaviour {
 public:
  void AddListener(const std::string& eventName, LuaFunctionRef function) {
    _listenerDict[eventName] = std::move(function);
  }
  void RemoveListener(const std::string& eventName) { _listenerDict.erase(eventName); }

  // A clip's event names this function, with the event's name as its parameter.
  void DispatchEvent(const std::string& eventName) const {
    const auto found = _listenerDict.find(eventName);
    if (found != _listenerDict.end()) LuaFunctionHelper::Call(LuaFunctionRef(found->second));
  }

 private:
  void OnBuried() override { _listenerDict.clear(); }

  std::map<std::string, LuaFunctionRef> _listenerDict;
};

}  // namespace DODuzuvozav
