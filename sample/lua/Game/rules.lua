-- The numbers of config/rules.bytes, which are this table's fields once it has been loaded.
local json = require("cjson")
local scope = require("Game.scope")
local server = require("Game.server")

local rules = {}

local function read(_, bytes)
  for key, value in pairs(json.decode(bytes)) do rules[key] = value end
end

local function loadFrom(manifest)
  local loader = ConfigFileLoader.Instance
  loader:InitializeParams(server.url .. "/Config", manifest, {"rules"})
  return scope.await(function(done) loader:LoadManifest(done) end)
    and scope.await(function(done) loader:LoadAllConfig(done, read) end)
end

-- Inside a routine. Without a release, or when its rules cannot be had, the package's serve.
function rules.load(release)
  if release and loadFrom(release.configManifest) then return end
  assert(loadFrom(ConfigFileLoader.Instance:GetOriginConfig("config_md5")))
end

return rules
