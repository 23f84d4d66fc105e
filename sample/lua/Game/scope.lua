-- Owns what one run of the game has started, so that a restart can end all of it.
local scope = {}
local cleanups = {}

function scope.defer(cleanup) cleanups[#cleanups + 1] = cleanup end

function scope.close()
  while #cleanups > 0 do table.remove(cleanups)() end
end

-- For routines that are started once in a run: each handle is kept until the restart.
function scope.start(body)
  local routine = Routine.Start(body)
  scope.defer(function() Routine.Stop(routine) end)
end

-- Inside a routine: calls begin(done), waits for done, and gives its first two arguments.
function scope.await(begin)
  local isDone, first, second
  begin(function(...) isDone, first, second = true, ... end)
  while not isDone do Routine.WaitFrame() end
  return first, second
end

return scope
