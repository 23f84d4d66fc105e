-- The chat room, over the stream connection. Each packet is a JSON object.
local json = require("cjson.safe")
local scope = require("Game.scope")

local room = {}

-- onMessage gets {name, text, mine}.
function room.join(address, onMessage, onLost)
  local net = NetStreamClient.Instance
  function net.onReceivePacketBytesDelegate(_, data)
    local message = json.decode(tostring(data))
    if type(message) == "table" then onMessage(message) end
  end
  function net.onConnectStatusChangeDelegate(_, status)
    if status == NetStreamStatus.ConnectError then onLost() end
  end
  net.usingCrypt = false
  net:Connect(ClientType.TCP, address)

  -- The connection would outlive a restart.
  scope.defer(function()
    net.onReceivePacketBytesDelegate, net.onConnectStatusChangeDelegate = nil, nil
    net:Disconnect()
  end)
end

-- Gives whether there was a connection to say it on.
function room.say(text)
  local net = NetStreamClient.Instance
  if net.status ~= NetStreamStatus.Connected then return false end
  net:Send(json.encode({text = text}), false)
  return true
end

return room
