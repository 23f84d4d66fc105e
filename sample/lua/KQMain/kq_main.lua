-- The framework runs this file and calls main(), at the launch and again after each RestartGame().
local scope = require("Game.scope")
local server = require("Game.server")
local tour = require("Game.tour")
local wallet = require("Game.wallet")
local lobby = require("Screens.lobby")
local patch = require("Screens.patch")

local LOG_WARNINGS = 3 -- 1 also logs every statement and download

local function start()
  local release = patch.run()
  wallet.open()
  lobby.open(release)
  patch.close()
  server.watch(RestartGame)
end

function main()
  KQLoggerInterface.setLogLevel(LOG_WARNINGS)
  math.randomseed(os.time())
  if tour.isWanted() then tour.start() end
  scope.start(start)
end

-- Called by RestartGame(). The Lua state stays, so the modules must be forgotten to be read anew.
function DestroyGame()
  scope.close()
  for name in pairs(package.loaded) do
    if name:find("^Game%.") or name:find("^Screens%.") then package.loaded[name] = nil end
  end
end

-- There is nothing left to save: the wallet writes each change, and the preferences save themselves.
function OnApplicationPause() end
function OnApplicationQuit() end
