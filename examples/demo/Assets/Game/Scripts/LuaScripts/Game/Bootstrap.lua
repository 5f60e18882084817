-- Entry module of the demo game: the host requires it after every launch of
-- the Lua environment, then calls the globals below.
local util = require "util"
local Game = require "demo.Game"

local frames = 0
local focusChanges = 0

function GlobalUpdate()
  frames = frames + 1
  Game.Update(frames)
end

function GlobalLateUpdate() end
function GlobalFixedUpdate() Game.FixedStep() end

function GlobalApplicationFocus(focus)
  focusChanges = focusChanges + 1
  print("demo: focus " .. tostring(focus))
end

function GlobalApplicationPause(paused) print("demo: pause " .. tostring(paused)) end

function GlobalApplicationQuit()
  print(string.format("demo: quit after %d frames, score %d, %d ticks of the clock routine, %d focus change(s)",
    frames, Game.score, Game.ticks, focusChanges))
end

Game.Start()

-- On a device the scripts load assets by resource path from the bundles.
if not CS.Quor.Utils.DeviceUtils.IsEditor() then
  local ResourceManager = CS.Quor.Resource.ResourceManager
  local lines = ResourceManager.LoadAllLines("Config/greeting")
  print("demo: " .. (lines and lines[1] or "no greeting in the bundles"))
end

-- A routine on the shared runner: one tick per second of game time.
local CoUtil = CS.Quor.CoUtil
if CoUtil then
  CoUtil.StartCoroutine(util.routine(Game.Clock))
end

return Game
