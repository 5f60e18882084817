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

-- The scene switch goes through the "Loading" scene; a bell rings once the
-- target is in.
local switching = false

function Game.Update(frame)
  if frame % 60 == 0 then
    print(string.format("demo: frame %d, fixed steps %d, score %d", frame, Game.steps, Game.score))
  end
  local Scenes = CS.Quor.Resource.Scenes.SceneManager.Inst
  if frame == 20 then
    Scenes:Load("Town/Town")
    switching = true
  elseif switching and Scenes.IsDone then
    switching = false
    local audio = CS.Oskrel.AudioManager.Inst
    audio:PlayAudio("bell")
    print(string.format("demo: scene %s loaded, bell rung (sounds on: %s)", Scenes.CurSceneName,
      tostring(audio.EnableAudio)))
  elseif switching and Scenes.IsFailed then
    switching = false
    print("demo: scene switch failed")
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
