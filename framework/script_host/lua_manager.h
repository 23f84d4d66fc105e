// The Lua host: it owns the one Lua state, which lasts through in-place restarts, and runs the
// game's main script. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/script/state/lua_state.h"
#include "framework/kernel/hosting/kq_component.h"

namespace Engine {
class AssetBundle;
class LuaLooper;
}  // namespace Engine

namespace DODuzuvozav {

class LuaLoader;

class LuaManager final : public KQComponent {
 public:
  // Empty until the component has woken.
  static const Ref<LuaManager>& Instance();

  // Empty after `Close`.
  const Ref<LuaState>& State() const { return _lua; }

  // Both run the main script and call "main"; an error from either reaches the caller.
  void InitStart();
  void RestartMain();
  // Calls the script function "restartGame", if there is one.
  void RestartLua();
  void Restart() override { ClearSearchBundle(); }

  void AddSearchBundle(std::string_view bundleName, Ref<AssetBundle> bundle);
  void ClearSearchBundle();

  void DoFile(std::string_view fileName);
  std::optional<std::string> FindFile(std::string_view moduleName) const;

  // Empty when there is no such global function, or the state is closed.
  LuaFunctionRef GetFunction(std::string_view name) const;
  // Does nothing for a missing function. A script error reaches the caller.
  void CallFunction(std::string_view name);
  LuaTableRef NewTable() const;
  void LuaGC();

  // May be called from inside a script.
  void Close();

  void AttachProfiler();
  void DetachProfiler();

 private:
  void OnWake() override;
  void OnDestroy() override { Close(); }

  void OpenLibs();
  void InitLuaPath();
  void StartMain();
  void StartLooper();

  Ref<LuaState> _lua;
  Ref<LuaLoader> _loader;
  Ref<LuaLooper> _loop;
  LuaTableRef _profiler;
};

}  // namespace DODuzuvozav
