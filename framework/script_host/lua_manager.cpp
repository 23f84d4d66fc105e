#include "framework/script_host/lua_manager.h"

#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/script/state/lua_looper.h"
#include "engine/script/state/lua_modules.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "framework/script_host/binding_hooks.h"
#include "framework/script_host/lua_config.h"
#include "framework/script_host/lua_loader.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view MainScript = "KQMain/kq_main";

constinit ClassLogger s_logger("LuaManager");
[[clang::no_destroy]] constinit Ref<LuaManager> s_instance;

int ReadLuaString(lua_State* state) {
  const LuaStack stack(state);
  if (stack.Top() != 1)
    Raise(ErrorKind::Argument, "invalid arguments to method: __kq_readLuaString");
  try {
    const std::string_view fileName = stack.ReadString(1);
    const auto bytes = LuaState::Current().Loader().ReadFile(fileName);
    if (!bytes) Raise(ErrorKind::File, "cannot read the script file '{}'", fileName);
    stack.PushString(*bytes);
    return 1;
  } catch (const std::exception& error) {
    s_logger->Error(error);
    throw;
  }
}

}  // namespace

const Ref<LuaManager>& LuaManager::Instance() { return s_instance; }

void LuaManager::OnWake() {
  s_logger->Debug("Awake");
  if (s_instance) Raise(ErrorKind::InvalidOperation, "there is a LuaManager already");
  s_instance = this;
  _loader = Make<LuaLoader>();
  _lua = Make<LuaState>(_loader);
  _lua->RegisterFunction("__kq_readLuaString", &ReadLuaString);
  OpenLibs();
  LuaBinder::Bind(*_lua);
  DelegateFactory::Init();
  _lua->RegisterWaitFunctions(*this);
}

void LuaManager::OpenLibs() {
  // The socket modules are there whatever the setting says: they cost nothing until required.
  LuaConfig::Instance()->openLuaSocket = true;
  s_logger->Debug("open lua-protobuf");
  _lua->OpenModule("pb", &Pb::Open);
  _lua->OpenModule("pb.io", &Pb::OpenIo);
  _lua->OpenModule("pb.conv", &Pb::OpenConv);
  _lua->OpenModule("pb.buffer", &Pb::OpenBuffer);
  _lua->OpenModule("pb.slice", &Pb::OpenSlice);

  _lua->OpenModule("struct", &OpenStruct);
  _lua->OpenModule("lpeg", &luaopen_lpeg);

  s_logger->Debug("open lua-socket");
  _lua->PreloadModule("socket.core", &luaopen_socket_core);
  _lua->PreloadModule("mime.core", &luaopen_mime_core);

  _lua->OpenModule("cjson", &luaopen_cjson);
  _lua->OpenModule("cjson.safe", &luaopen_cjson_safe);
}

void LuaManager::InitStart() {
  InitLuaPath();
  _lua->Start();
  StartMain();
  StartLooper();
}

void LuaManager::InitLuaPath() {
  if (!AssetBundleSetting::SimulateAssetBundleInEditor()) return;
  if (Device::IsEditor()) _loader->AddSearchPath(Application::PackagePath() + "/Editor");
  const auto config = LuaConfig::Instance();
  _loader->AddSearchPath(config->luaDir);
  _loader->AddSearchPath(config->luaBindingDir());
  _loader->AddSearchPath(config->kqLuaDir);
  for (const std::string& folder : config->extraLuaRealDirs) _loader->AddSearchPath(folder);
}

void LuaManager::StartMain() {
  _lua->Globals().Set("KQ_VIEW_SCRIPT_LAYOUT_TYPE", "ASSET_TYPE_FIRST");
  s_logger->Event("*** StartMain DoFile kq_main.lua");
  DoFile(MainScript);
  CallFunction("main");
}

void LuaManager::StartLooper() {
  // The main script may have closed the state, or called `InitStart` itself.
  if (!_lua || _loop) return;
  _loop = GetSceneObject().AddComponent<LuaLooper>();
  _loop->SetState(_lua);
}

void LuaManager::RestartMain() {
  s_logger->Event("*** Restart DoFile kq_main.lua");
  DoFile(MainScript);
  CallFunction("main");
}

void LuaManager::RestartLua() { CallFunction("restartGame"); }

void LuaManager::AddSearchBundle(std::string_view bundleName, Ref<AssetBundle> bundle) {
  _loader->AddSearchBundle(bundleName, std::move(bundle));
}

void LuaManager::ClearSearchBundle() {
  if (_loader) _loader->ClearSearchBundle();
}

void LuaManager::DoFile(std::string_view fileName) { _lua->DoFile(fileName); }

std::optional<std::string> LuaManager::FindFile(std::string_view moduleName) const {
  if (moduleName.empty()) return std::nullopt;
  return _loader->FindFile(ReplaceAll(moduleName, ".", "/"));
}

LuaFunctionRef LuaManager::GetFunction(std::string_view name) const {
  return _lua ? _lua->GetFunction(name) : LuaFunctionRef();
}

void LuaManager::CallFunction(std::string_view name) {
  if (const LuaFunctionRef function = GetFunction(name)) function.Call();
}

LuaTableRef LuaManager::NewTable() const { return _lua->NewTable(); }

void LuaManager::LuaGC() { _lua->CollectGarbage(); }

void LuaManager::Close() {
  if (const auto loop = std::exchange(_loop, nullptr)) loop->Destroy();
  if (const auto lua = std::exchange(_lua, nullptr)) lua->Destroy();
  _loader = nullptr;
}

void LuaManager::AttachProfiler() {
  if (_profiler) return;
  _profiler = _lua->Require("profiler");
  _profiler.CallMethod("start");
}

void LuaManager::DetachProfiler() {
  if (!_profiler) return;
  _profiler.CallMethod("stop");
  _profiler.Release();
  _lua->ClearProfilerSamples();
}

}  // namespace DODuzuvozav
