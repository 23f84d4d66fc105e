-- The frame around the three pages: the header above them and the tabs below.
local sound = require("Game.sound")
local view = require("Game.view")
local balance = require("Screens.balance")
local chat = require("Screens.chat")
local play = require("Screens.play")
local ranks = require("Screens.ranks")

local PAGES = {"Play", "Ranks", "Chat"}

local lobby = {}

local function bindSoundSwitch(switch)
  local function show() switch:GetComponent(CanvasGroup).alpha = sound.isOn() and 1 or 0.3 end
  view.onClick(switch, function()
    sound.toggle()
    show()
  end)
  show()
end

-- Inside a routine. `release` is nil when there is no server.
function lobby.open(release)
  local root = view.open("UI/Lobby/Lobby.view"):Find("Safe/Column")
  view.get(root, "Header/Status", Text).text = release and "Online" or "Offline: no server"
  bindSoundSwitch(root:Find("Header/Sound"))
  balance.bind(root:Find("Header/Balance"), root:Find("Burst"))

  local pages = {}
  for i, name in ipairs(PAGES) do
    pages[i] = view.open("UI/Lobby/" .. name .. ".view", root:Find("Pages"))
  end

  local tabs = view.get(root, "Tabs", TabGroup)
  local function openPage(wanted)
    for i, name in ipairs(PAGES) do
      if name:lower() == wanted then tabs:Select(i - 1) end
    end
  end
  play.bind(pages[1])
  ranks.bind(pages[2])
  chat.bind(pages[3], release and release.chat, openPage)

  tabs:OnChanged(function(index)
    sound.play("Tap")
    for i, page in ipairs(pages) do page:SetActive(i == index + 1) end
  end)
  openPage("play")
end

return lobby
