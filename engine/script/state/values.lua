-- Vector2, Vector3, Color, Color32 and Rect: plain tables of numbers, which LuaJIT compiles well.
local rejectingMembers = ...

local error, getmetatable, setmetatable, type = error, getmetatable, setmetatable, type

local function define(name, fields, new)
  local rejectMember = rejectingMembers(name)
  local meta = {__index = rejectMember, __newindex = rejectMember}

  function meta.__eq(a, b)
    for _, field in ipairs(fields) do
      if a[field] ~= b[field] then return false end
    end
    return true
  end

  function meta.__tostring(value)
    local numbers = {}
    for i, field in ipairs(fields) do numbers[i] = ("%.7g"):format(value[field]) end
    return name .. "(" .. table.concat(numbers, ", ") .. ")"
  end

  local function number(value, default)
    if value == nil then return default or 0 end
    if type(value) == "number" then return value end
    error(name .. ".New: bad argument (number expected, got " .. type(value) .. ")", 3)
  end

  _G[name] = setmetatable({New = new(meta, number)}, {__index = rejectMember})
  return meta
end

-- `combine(operate, a, b)` works field by field, and `spread` makes a value from one number.
local function addArithmetic(name, meta, combine, spread)
  local function operand(value, numberAllowed)
    if getmetatable(value) == meta then return value end
    if numberAllowed and type(value) == "number" then return spread(value) end
    error("bad operand (" .. name .. " expected, got " .. type(value) .. ")", 3)
  end
  local function add(a, b) return a + b end
  local function subtract(a, b) return a - b end
  local function multiply(a, b) return a * b end
  local function divide(a, b) return a / b end

  function meta.__add(a, b) return combine(add, operand(a), operand(b)) end
  function meta.__sub(a, b) return combine(subtract, operand(a), operand(b)) end
  function meta.__mul(a, b) return combine(multiply, operand(a, true), operand(b, true)) end
  function meta.__div(a, b) return combine(divide, operand(a), operand(b, true)) end
  function meta.__unm(a) return combine(subtract, spread(0), a) end
end

local vector2 = define("Vector2", {"x", "y"}, function(meta, number)
  return function(x, y) return setmetatable({x = number(x), y = number(y)}, meta) end
end)

local vector3 = define("Vector3", {"x", "y", "z"}, function(meta, number)
  return function(x, y, z)
    return setmetatable({x = number(x), y = number(y), z = number(z)}, meta)
  end
end)

local function defineColor(name, opaque)
  return define(name, {"r", "g", "b", "a"}, function(meta, number)
    return function(r, g, b, a)
      return setmetatable({r = number(r), g = number(g), b = number(b), a = number(a, opaque)}, meta)
    end
  end)
end

local color, color32 = defineColor("Color", 1), defineColor("Color32", 255)

local rect = define("Rect", {"x", "y", "width", "height"}, function(meta, number)
  return function(x, y, w, h)
    return setmetatable({x = number(x), y = number(y), width = number(w), height = number(h)}, meta)
  end
end)

addArithmetic("Vector2", vector2,
  function(f, a, b) return setmetatable({x = f(a.x, b.x), y = f(a.y, b.y)}, vector2) end,
  function(n) return {x = n, y = n} end)

addArithmetic("Vector3", vector3,
  function(f, a, b)
    return setmetatable({x = f(a.x, b.x), y = f(a.y, b.y), z = f(a.z, b.z)}, vector3)
  end,
  function(n) return {x = n, y = n, z = n} end)

addArithmetic("Color", color,
  function(f, a, b)
    return setmetatable({r = f(a.r, b.r), g = f(a.g, b.g), b = f(a.b, b.b), a = f(a.a, b.a)}, color)
  end,
  function(n) return {r = n, g = n, b = n, a = n} end)

-- In the order of LuaStack::Shape.
return vector2, vector3, color, color32, rect
