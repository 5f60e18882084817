-- A tiny game loop: a counter ticking on fixed steps, reported every second,
-- and a clock routine that waits on the engine's game-time seconds.
local Game = { score = 0, steps = 0, ticks = 0 }

function Game.Start()
  print("demo: game started")
end

function Game.FixedStep()
  Game.steps = Game.steps + 1
  if Game.steps % 5 == 0 then Game.score = Game.score + 1 end
end

function Game.Update(frame)
  if frame % 60 == 0 then
    print(string.format("demo: frame %d, fixed steps %d, score %d", frame, Game.steps, Game.score))
  end
end

function Game.Clock()
  local wait = CS.Engine.WaitForSeconds(1)
  while true do
    coroutine.yield(wait)
    Game.ticks = Game.ticks + 1
  end
end

return Game
