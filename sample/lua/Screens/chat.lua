-- The chat page. In a message, *this* is bold, :gem: is a picture and #ranks a link to that page.
local room = require("Game.room")
local view = require("Game.view")

local PICTURES = {chip = 0.25, gem = 0.25, heart = 0.5}
local PADDING = 112
local KEPT = 200 -- the latest messages; a busy room would otherwise fill the memory
local MY_COLOR, THEIR_COLOR = Color.New(0.36, 0.29, 0.78, 1), Color.New(1, 1, 1, 0.08)

local chat = {}
local messages = {}
local list

local function picture(name)
  local scale = PICTURES[name]
  return scale and ("<image asset=%s scale=%s margin=4 />"):format(name, scale)
end

-- What a player types never becomes a tag by itself.
local function toMarkup(text)
  return (text:gsub("<", "‹")
    :gsub("#(%a+)", "<color=#7fdcff><link id=page content=%1 >%1</link></color>")
    :gsub("%*([^*<]+)%*", "<b>%1</b>")
    :gsub(":(%a+):", picture))
end

local function add(message)
  messages[#messages + 1] = message
  -- One who has scrolled back to read keeps the place, until the room has said as much again.
  local isReading = list.scrollRect.verticalNormalizedPosition > 0.001
  if #messages <= (isReading and 2 * KEPT or KEPT) then return list:AddItems(1) end
  -- The list cannot drop its first items, so it is built again, at its newest message. Its views
  -- are made at its next pass, once for all the messages of a frame.
  messages = {unpack(messages, #messages - KEPT + 1)}
  list:Rebuild(#messages)
end

local function fill(item)
  local row, message = item.luaTarget, messages[item.index + 1]
  row.bubble.color = message.mine and MY_COLOR or THEIR_COLOR
  row.name.text = message.mine and "You" or message.name
  row.words.text = toMarkup(message.text)
  row.layout.preferredHeight = row.words.preferredHeight + PADDING
end

local function bindList(openPage)
  list:RegOnInitializeItem(function(item)
    local words = view.get(item.sceneObject, "Words", RichText)
    words:RegHyperLinkHandler(function(_, _, page) openPage(page) end)
    return {
      bubble = item:GetComponent(Image),
      layout = item:GetComponent(LayoutElement),
      name = view.get(item.sceneObject, "Name", Text),
      words = words,
    }
  end)
  list:RegOnRequestItem(fill)
  list:RegOnDestroyItem(function() end)
  list:Rebuild(0)
end

-- `address` is nil when there is no server.
function chat.bind(page, address, openPage)
  list = view.get(page, "List", VirtualList)
  bindList(openPage)

  local function notify(text) add({name = "Game", text = text}) end
  local input = view.get(page, "Input", InputField)
  local function send()
    if input.text == "" then return end
    if room.say(input.text) then input.text = "" else notify("You are offline: *not sent*.") end
  end
  view.onClick(page:Find("Send"), send)
  -- Return ends the editing with the field still selected, and Escape too, having cancelled it. A
  -- tap elsewhere, on Send too, ends it after the selection has moved, and leaves the sending to
  -- that tap.
  input.onEndEdit:AddListener(function()
    if EventSystem.current.currentSelected == input.sceneObject and not input.wasCanceled then
      send()
    end
  end)

  if address then
    room.join(address, add, function() notify("The connection is lost.") end)
  else
    notify("There is no server. Start *sample/serve* to chat, or just #play")
  end
end

return chat
