-- A tiny game loop: a counter ticking on fixed steps, reported every second.
local Game = { score = 0, steps = 0 }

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

return Game
