-- The module "profiler": samples which script function is running, once a millisecond.
local samples = ...

local sampler = require("jit.profile")
local profiler = {samples = samples}

function profiler:start()
  sampler.start("fi1", function(thread, count)
    local place = sampler.dumpstack(thread, "pF", 1)
    samples[place] = (samples[place] or 0) + count
  end)
end

function profiler:stop() sampler.stop() end

-- One line for each function, the busiest first.
function profiler:report()
  local places, total = {}, 0
  for place, count in pairs(samples) do
    places[#places + 1], total = place, total + count
  end
  table.sort(places, function(a, b) return samples[a] > samples[b] end)
  for i, place in ipairs(places) do
    places[i] = ("%5.1f%%  %s"):format(100 * samples[place] / total, place)
  end
  return table.concat(places, "\n")
end

return profiler
