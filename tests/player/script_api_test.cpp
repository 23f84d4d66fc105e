// Calls every script-visible member of every described class with arguments that are missing, of
// the wrong type, extreme or destroyed. Errors are expected; a crash or a hang is the failure.
#include <filesystem>
#include <set>

#include "engine/reflect/module.h"
#include "engine/scene/scene.h"
#include "framework/kernel/hosting/kq_component.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

// These end the run, start programs, or would send a made-up host name off this machine.
const std::set<std::string_view> LeftOut = {"Quit",     "TerminateApp",   "ExecuteProcess",
                                            "ParseDNS", "ParseIPAddress", "Connect"};

// `walk` tries a member in ten rounds, or in one if it takes no arguments. Rounds start with
// random values, the even ones with what the round before ended with, and later rounds mostly put
// a real instance first. When a call answers `bad argument #2 (Button expected`, argument 2
// becomes a `Button`, or a random value if there is none, and the call is repeated. Round 9 uses
// destroyed instances there. Two arguments allow at most 2 * 12 + 1 = 25 calls a round, so
// refusals cannot go on forever. `none` marks a missing argument, because a nil would leave a hole
// in the list.
constexpr std::string_view Walker = R"lua(
  local nan, none = 0 / 0, {}
  local dead = SceneObject.New("dead")
  dead:Destroy()
  local values = {
    none, true, false, 0, 1, -1, 0.5, 2^31 - 1, -1e300, nan, 2^62 + 0LL, "", "x", "\255\0",
    {}, {1}, {"x"}, {x = dead}, function() end, function() error("from a callback") end,
    Vector2.New(nan, 1e30), Vector3.New(1, 2, 3), Color.New(nan, -1, 9), Rect.New(0, 0, -1, nan),
    ByteArray.New("x"), Transform, dead, io.stdout,
  }

  -- What calls have returned, for the classes that cannot be made without arguments.
  local returned = {}
  function instanceOf(className)
    return Probe.Instance(className) or IsAlive(returned[className]) and returned[className] or nil
  end

  local function destroyedInstanceOf(className)
    local object = Probe.Instance(className)
    local isOwn, owner = pcall(function() return object.sceneObject end)
    if isOwn and owner and owner.name == "Probe" then owner:Destroy() end
    return object
  end

  local function invoke(class, name, kind, count, arguments)
    local a = {}
    for i = 1, count do
      if not rawequal(arguments[i], none) then a[i] = arguments[i] end
    end
    local ok, result = pcall(function()
      if kind == "Method" then return class[name](unpack(a, 1, count)) end
      if kind == "Getter" then return a[1][name] end
      if kind == "Setter" then a[1][name] = a[2] return end
      if kind == "StaticGetter" then return class[name] end
      class[name] = a[1]
    end)
    if ok and IsAlive(result) then returned[getmetatable(result)] = result end
    return ok, result
  end

  -- An argument that is refused is swapped for another, so that calls get past the checks of types.
  function walk(className, name, kind, count)
    local class, taken = _G[className], {}
    for round = 1, count == 0 and 1 or 10 do
      local arguments = {}
      for i = 1, count do
        arguments[i] = round % 2 == 0 and taken[i] or values[math.random(#values)]
      end
      if round > 1 and (kind == "Getter" or kind == "Setter" or round % 3 > 0) then
        arguments[1] = instanceOf(className) or arguments[1]
      end
      for _ = 1, 12 * count + 1 do
        local ok, message = invoke(class, name, kind, count, arguments)
        local position, wanted = tostring(not ok and message):match("bad argument #(%d+) %((%w+)")
        if not position or tonumber(position) > count then break end
        local find = round == 9 and destroyedInstanceOf or instanceOf
        arguments[tonumber(position)] = find(wanted) or values[math.random(#values)]
      end
      taken = arguments
    end
  end
)lua";

// A fresh object of that class or of one derived from it; a hosted component is the running one.
Ref<Object> InstanceOf(const TypeInfo& wanted) {
  // The name matters: `destroyedInstanceOf` destroys an owner only if it is called `Probe`, and
  // `Walk` clears away the objects of that name after each member. A transform is taken from its
  // new object instead of being added to one.
  if (&wanted == &TypeOf<SceneObject>()) return SceneObject::New("Probe");
  if (&wanted == &TypeOf<Transform>()) return &SceneObject::New("Probe")->GetTransform();
  for (const ModuleInfo* module : Modules::All()) {
    for (const TypeInfo* type : module->types) {
      // The first type that can be created and is `wanted` or derived from it will do, so a base
      // class that cannot be created is represented by a derived one. Types under `KQComponent`
      // are passed over, which leaves them to the lookup of `Instance` in `InstanceNamed`.
      if (!type->create || !type->IsA(wanted) || type->IsA(TypeOf<KQComponent>())) continue;
      // A component needs an object to sit on; other types are created by themselves.
      return type->IsA(TypeOf<Component>()) ? SceneObject::New("Probe")->AddComponent(*type)
                                            : type->Create();
    }
  }
  return nullptr;
}

// Lua calls this as `Probe.Instance`. It first tries a fresh object, then the `Instance` field of
// the class's Lua table. A try that raises an error leaves `made` null, so the result is null for
// an unknown name and also when both tries fail.
Ref<Object> InstanceNamed(std::string_view name) {
  for (const ModuleInfo* module : Modules::All()) {
    for (const TypeInfo* type : module->types) {
      if (type->name != name || !type->isScriptVisible || !type->isInstance) continue;
      Ref<Object> made;
      ErrorFrom([&] { made = InstanceOf(*type); });
      if (made) return made;
      ErrorFrom([&] {
        made = LuaState::Current().Globals().Get<LuaTableRef>(name).Get<Ref<Object>>("Instance");
      });
      return made;
    }
  }
  return nullptr;
}

class ScriptApiTest : public GameTest {
 protected:
  // A fixture's constructor runs before its `SetUp`, so the module is registered before anything
  // that `SetUp` starts.
  ScriptApiTest() {
    Modules::Load("probe", [](Module& module) {
      module.Namespace("Probe").Method<&InstanceNamed>("Instance");
    });
    // A made-up relative path must land in the test's own folder.
    std::filesystem::current_path(folder.Path());
  }

  void Walk(const TypeInfo& type) {
    // Indexed by `member.kind`, so the order must be that of its enum. `invoke` compares the same
    // spellings, with `StaticSetter` as its remaining case.
    constexpr const char* Kinds[] = {"Method", "Getter", "Setter", "StaticGetter", "StaticSetter"};
    const LuaFunctionRef walk = LuaState::Current().GetFunction("walk");
    for (const ScriptMember& member : type.scriptMembers) {
      // Closing Lua would take away the state in which `walk` itself is running. The class is
      // checked too, so that a `Close` of any other class is still tried.
      const bool closesLua = type.name == "LuaManager" && member.name == "Close";
      if (LeftOut.contains(member.name) || closesLua) continue;
      // Of all the output, only these lines say where a crash happened.
      fmt::print(stderr, "{}.{}\n", type.name, member.name);
      Console::SetEnabled(false);
      walk.Call(type.name, member.name, Kinds[static_cast<int>(member.kind)],
                member.parameterCount);
      // The calls may have left any time scale behind, zero or a huge one included. The two frames
      // then run at normal speed, so a crash that waits for the next update still comes under this
      // member's line.
      Time::SetScale(1);
      Step(2);
      // Keeps the objects made for one member from piling up during the next. An entry may be gone
      // by its turn, hence the check for null.
      for (const Ref<Transform>& probe : Scene::FindAll<Transform>()) {
        if (probe && probe->Name() == "Probe") probe->GetSceneObject().Destroy();
      }
    }
  }
};

// Nothing is checked at the end: the test passes by getting there with the process alive.
TEST_F(ScriptApiTest, NothingThatAScriptPassesCrashesTheProcess) {
  Lua(Walker);
  // A class of which nothing has given an object yet waits until all the others have had their
  // turn.
  const LuaFunctionRef instanceOf = LuaState::Current().GetFunction("instanceOf");
  std::vector<const TypeInfo*> waiting;
  for (const ModuleInfo* module : Modules::All()) {
    for (const TypeInfo* type : module->types) {
      if (type->scriptMembers.empty()) continue;
      // A class without instances can begin at once. For the others `instanceOf` tries a fresh
      // object, then one that an earlier call returned, so each class walked may free another from
      // waiting.
      const bool canBegin = !type->isInstance || instanceOf.Call<Ref<Object>>(type->name);
      canBegin ? Walk(*type) : waiting.push_back(type);
    }
  }
  // These are walked even if there is still no instance; random values then take the object's
  // place.
  for (const TypeInfo* type : waiting) Walk(*type);
  Console::SetEnabled(false);
  // Errors are expected here, so those collected on the way are taken and dropped.
  TakeErrors();
}

}  // namespace
}  // namespace Testing
