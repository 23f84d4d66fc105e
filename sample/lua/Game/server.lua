-- Asks sample/serve for its release: the signs of the newest content, and the chat's address.
local json = require("cjson.safe")
local scope = require("Game.scope")

local TIMEOUT, POLL_INTERVAL = 20, 2

local server = {url = os.getenv("SAMPLE_SERVER") or "http://127.0.0.1:8470"}
local knownAnswer

local function ask()
  return scope.await(function(done)
    local sender = HTTPRequestSender.Instance
    sender:Initialize(function(_, body) done(tostring(body)) end, function() done(nil) end)
    sender:Send(server.url .. "/release", nil, nil, TIMEOUT, 0, 0, 0)
  end)
end

-- Inside a routine. Gives nil when there is no server.
function server.fetchRelease()
  knownAnswer = ask()
  return knownAnswer and (json.decode(knownAnswer))
end

-- Inside a routine: waits for another release. A game that ships would ask the player first.
function server.watch(onChange)
  repeat
    Routine.Wait(POLL_INTERVAL)
    local answer = ask()
  until answer and answer ~= knownAnswer
  onChange()
end

return server
