-- Entry module of the demo game: the host requires it after every launch of
-- the Lua environment, then calls the globals below.
local Game = require "demo.Game"

local frames = 0

function GlobalUpdate()
  frames = frames + 1
  Game.Update(frames)
end

function GlobalLateUpdate() end
function GlobalFixedUpdate() Game.FixedStep() end

function GlobalApplicationFocus(focus) print("demo: focus " .. tostring(focus)) end
function GlobalApplicationPause(pause) print("demo: pause " .. tostring(pause)) end

function GlobalApplicationQuit()
  print(string.format("demo: quit after %d frames, score %d", frames, Game.score))
end

Game.Start()
return Game
