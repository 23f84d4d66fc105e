// The process's one Lua state. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/reflect/modules.h"
#include "engine/script/lua_ref.h"
#include "engine/script/state/lua_file_loader.h"

namespace Engine {

class Behaviour;

// `Destroy` closes it, and must be called. A script may do so from inside a callback: handles die
// at once, and the state itself when the outermost call into it returns.
class LuaState final : public Object {
 public:
  explicit LuaState(Ref<LuaFileLoader> loader);

  // Raises an error while there is none.
  static LuaState& Current();

  // Compiles without running. Gives the compiler's message, or none when the script is sound.
  static std::optional<std::string> FindSyntaxError(std::string_view script, std::string_view name);

  // Makes each script-visible class of the module a global.
  void Bind(const ModuleInfo& module);
  void RegisterFunction(std::string_view name, ScriptFunction function);

  // Runs `open` now, and keeps its result as the loaded module `name`.
  void OpenModule(std::string_view name, ScriptFunction open);
  // Runs `open` when a script first requires `name`.
  void PreloadModule(std::string_view name, ScriptFunction open);

  // Completes the class `Routine`, whose routines will run on `host`.
  void RegisterWaitFunctions(Behaviour& host);
  Behaviour& RoutineHost() const;

  // Lets `require` ask the file loader, which may have nothing to give before this.
  void Start();

  // These raise an error for a missing script and for a script error.
  void DoFile(std::string_view fileName);
  LuaValue DoString(std::string_view script, std::string_view name = "string");
  LuaTableRef Require(std::string_view module);

  // A global function; a dotted name looks inside tables. Empty when there is none, and a line on
  // the console says so if `logMiss` is set.
  LuaFunctionRef GetFunction(std::string_view name, bool logMiss = true);
  LuaTableRef Globals();
  LuaTableRef NewTable();

  void CollectGarbage();
  void ClearProfilerSamples();

  LuaFileLoader& Loader() const { return *_loader; }
  lua_State* Raw() const { return _raw; }

  // What `Frame` subscribes the scripts to, and the looper raises with the step's length.
  Event<float> update;
  Event<float> lateUpdate;
  Event<float> fixedUpdate;

 private:
  friend class LuaCall;

  static int LoadModule(lua_State* state);

  void RunPrelude();
  void Forget(Object& destroyed);
  void OnDispose() override;
  void FinishClosing();

  lua_State* _raw = nullptr;
  LuaCall* _innermostCall = nullptr;
  Ref<LuaFileLoader> _loader;
  Ref<Behaviour> _routineHost;
  ListenerId _graveyardListener = 0;
  bool _isClosing = false;
};

}  // namespace Engine
