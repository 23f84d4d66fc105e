-- The player's chips, kept in the database.
local rules = require("Game.rules")
local scope = require("Game.scope")

local wallet = {chips = 0}
local db

local function check(ok, result)
  if not ok then error("the wallet's database failed: " .. result) end
  return result
end

-- Inside a routine. The connection is never closed, so that a restart drops no queued write.
function wallet.open()
  db = KQDatabaseService.Instance:GetConnection("player", 1)
  db:ExecuteCommand(check, "CREATE TABLE IF NOT EXISTS wallet (id INTEGER PRIMARY KEY, chips INTEGER)")
  db:ExecuteCommand(check, "INSERT OR IGNORE INTO wallet VALUES (1, ?)", rules.startingChips)
  local rows = check(scope.await(function(done)
    db:ExecuteQuery(done, nil, "SELECT chips FROM wallet")
  end))
  wallet.chips = tonumber(rows[1].chips)
end

function wallet.add(chips)
  wallet.chips = wallet.chips + chips
  db:ExecuteCommand(check, "UPDATE wallet SET chips = ?", wallet.chips)
end

return wallet
