-- The Lua half of the binding layer. Member lookups are Lua functions because LuaJIT compiles
-- those; a native __index would cost more than the call that follows it.
local native, makeValues, makeProfiler = ...

local ffi = require("ffi")
local error, getmetatable, pairs, pcall = error, getmetatable, pairs, pcall
local rawget, rawset = rawget, rawset
local select, setmetatable, tostring, type, unpack = select, setmetatable, tostring, type, unpack
local concat, sort, traceback = table.concat, table.sort, debug.traceback
local create, resume, running = coroutine.create, coroutine.resume, coroutine.running
local status, yield = coroutine.status, coroutine.yield
local findMember, isAlive, classes, globals = native.findMember, native.isAlive, native.classes, _G

-- The values of ScriptMember::Kind.
local METHOD, GETTER, SETTER, STATIC_GETTER, STATIC_SETTER = 0, 1, 2, 3, 4

local function rejectMember(className, key, level)
  error(className .. " has no member '" .. tostring(key) .. "'", level + 1)
end

local function remember(cache, description, kind, key)
  local member = findMember(description, kind, key)
  if member then rawset(cache, key, member) end
  return member
end

local function rejectWrite(description, getterKind, className, key)
  if findMember(description, getterKind, key) or findMember(description, METHOD, key) then
    error(className .. "." .. key .. " cannot be written", 3)
  end
  rejectMember(className, key, 3)
end

local function defineGlobal(name, value)
  if rawget(globals, name) ~= nil then error("two classes are named " .. name) end
  rawset(globals, name, value)
end

local function makeMetatable(description, name)
  local methods, getters, setters = {}, {}, {}
  local toString = findMember(description, METHOD, "ToString")
  return {
    __index = function(object, key)
      local method = methods[key]
      if method then return method end
      local getter = getters[key] or remember(getters, description, GETTER, key)
      if getter then return getter(object) end
      return remember(methods, description, METHOD, key) or rejectMember(name, key, 2)
    end,
    __newindex = function(object, key, value)
      local setter = setters[key] or remember(setters, description, SETTER, key)
      if not setter then rejectWrite(description, GETTER, name, key) end
      return setter(object, value)
    end,
    __tostring = function(object)
      if not isAlive(object) then return name .. " (destroyed)" end
      return toString and toString(object) or ("%s: %p"):format(name, object)
    end,
    __gc = native.collect,
    __metatable = name,
  }
end

-- A class table stays empty, so that every write to it reaches __newindex.
local methodsOfClass = {}

local function makeClass(description, name)
  local methods, getters, setters = {}, {}, {}
  setmetatable(methods, {
    __index = function(_, key)
      local getter = getters[key] or remember(getters, description, STATIC_GETTER, key)
      if getter then return getter() end
      return remember(methods, description, METHOD, key) or rejectMember(name, key, 2)
    end,
  })
  local class = setmetatable({}, {
    __index = methods,
    __newindex = function(_, key, value)
      local setter = setters[key] or remember(setters, description, STATIC_SETTER, key)
      if not setter then rejectWrite(description, STATIC_GETTER, name, key) end
      return setter(value)
    end,
    __tostring = function() return name end,
    __metatable = name,
  })
  classes[class], classes[description], methodsOfClass[name] = description, class, methods
  defineGlobal(name, class)
end

local function makeEnum(members, name)
  defineGlobal(name, setmetatable(members, {
    __index = function(_, key)
      local names = {}
      for member in pairs(members) do names[#names + 1] = member end
      sort(names)
      error(name .. " has no member '" .. tostring(key) .. "'; it has " .. concat(names, ", "), 2)
    end,
  }))
end

local function describeError(problem)
  local ok, text = pcall(tostring, problem)
  return ok and type(text) == "string" and text or "an error that has no text"
end

-- An error from a routine's coroutine already has that coroutine's traceback.
local Traced = {}

local function addTraceback(problem)
  if getmetatable(problem) == Traced then return problem.text end
  return traceback(describeError(problem), 2)
end

local function addWaitFunctions(waits)
  local Routine = methodsOfClass.Routine
  local started = setmetatable({}, {__mode = "k"})

  local function suspend(caller, wanted)
    if not started[running() or false] then
      error(caller .. ": only a function given to Routine.Start can wait", 3)
    end
    yield(started, wanted)
  end

  local function settle(thread, ok, mark, wanted)
    if not ok then error(setmetatable({text = traceback(thread, describeError(mark))}, Traced)) end
    if status(thread) == "dead" then return nil end
    -- A bare coroutine.yield waits one frame.
    return mark ~= started or wanted
  end

  function Routine.Start(body, ...)
    if type(body) ~= "function" then
      error("Routine.Start: bad argument #1 (function expected, got " .. type(body) .. ")", 2)
    end
    local thread, arguments, count = create(body), {...}, select("#", ...)
    started[thread] = true
    return waits.start(function()
      local given = count
      count = 0
      return settle(thread, resume(thread, unpack(arguments, 1, given)))
    end)
  end

  function Routine.Wait(seconds)
    if type(seconds) ~= "number" then
      error("Routine.Wait: bad argument #1 (number expected, got " .. type(seconds) .. ")", 2)
    end
    suspend("Routine.Wait", seconds)
  end

  function Routine.WaitFrame() suspend("Routine.WaitFrame", true) end

  function Routine.Await(work)
    waits.checkAwaitable(work)
    suspend("Routine.Await", work)
    return waits.takeResult(work)
  end
end

function print(...)
  local texts = {...}
  for i = 1, select("#", ...) do texts[i] = tostring(texts[i]) end
  native.print(concat(texts, "\t"))
end

IsAlive = isAlive
setmetatable(native.objects, {__mode = "v"})

local function rejectingMembers(name)
  return function(_, key) rejectMember(name, key, 2) end
end

ByteArray = setmetatable({New = native.newBytes}, {__index = rejectingMembers("ByteArray")})
native.byteArray.__index = rejectingMembers("ByteArray")
native.byteArray.__len = native.countBytes
native.byteArray.__tostring = native.bytesToString
native.byteArray.__metatable = "ByteArray"

-- Modules come from the preloaded ones and, once the state has started, from its file loader.
package.path, package.cpath, package.loaders = "", "", {package.loaders[1]}

local samples = {}
package.preload.profiler = function() return makeProfiler(samples) end

local int64, uint64, istype = ffi.typeof("int64_t"), ffi.typeof("uint64_t"), ffi.istype

-- In the order of Slot in registry.h.
return addTraceback,
  function(object, key) return object[key] end,
  function(value) return (istype(int64, value) or istype(uint64, value)) and value end,
  function() return int64() end,
  function(bytes, count)
    local integers, list = ffi.cast("const int64_t *", bytes), {}
    for i = 1, count do list[i] = integers[i - 1] end
    return list
  end,
  makeClass,
  makeEnum,
  makeMetatable,
  addWaitFunctions,
  function() for place in pairs(samples) do samples[place] = nil end end,
  makeValues(rejectingMembers)
