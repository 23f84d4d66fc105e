-- The clips of assets/Audio, and the player's choice to hear them.
local sound = {}

function sound.isOn() return Preferences.GetInt("sound", 1) == 1 end

function sound.toggle() Preferences.SetInt("sound", sound.isOn() and 0 or 1) end

function sound.play(name)
  if sound.isOn() then AudioPlayer.Instance:PlaySound("Audio/" .. name .. ".wav", 0, 0, 1, nil) end
end

return sound
