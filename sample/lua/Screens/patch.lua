-- The first screen: brings the content and the rules up to date, behind a progress bar.
local rules = require("Game.rules")
local scope = require("Game.scope")
local server = require("Game.server")
local view = require("Game.view")

local patch = {}
local root, status, bar

local function say(text)
  print(text)
  status.text = text
end

local function fillBar()
  scope.await(function(done) bar:SetValue(1, done) end)
end

local function download()
  local manager = PatchManager.Instance
  local ok, bytes = scope.await(function(done) manager:LoadPatchManifest(done) end)
  if not ok then return false end
  say(("Downloading a patch of %.1f KB"):format(bytes / 1024))
  return scope.await(function(done)
    manager:UpdatePatch(done, function(fraction) bar:SetValue(fraction, false, nil) end)
  end)
end

-- A sign that is not one, and a target that the device has no room for, are errors.
local function isNeeded(release)
  return PatchManager.Instance:InitializePatch(release.configSign, false)
end

-- Inside a routine. Gives the server's release, or nil; after a patch it restarts the game instead.
function patch.run()
  root = view.open("UI/Patch/Patch.view")
  status = view.get(root, "Status", Text)
  bar = view.get(root, "Bar", SizeDeltaProgress)

  local release = server.fetchRelease()
  PatchManager.Instance:SetRootURL(server.url)
  local checked, needed = true, false
  if release then checked, needed = pcall(isNeeded, release) end
  if not release then
    say("No server: playing offline")
  elseif not checked then
    say("The patch failed: " .. needed)
  elseif not needed then
    say("Up to date")
  elseif download() then
    fillBar()
    say("Patched: restarting")
    RestartGame()
    Routine.WaitFrame() -- The restart has stopped this routine, which ends here.
  else
    say("The patch failed: playing without it")
  end
  rules.load(release)
  fillBar()
  return release
end

function patch.close()
  KQTweenFacade.TweenCanvasGroupFade(root, 0, 0.25):OnComplete(function() root:Destroy() end)
end

return patch
