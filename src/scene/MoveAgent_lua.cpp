#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/MoveAgent.h"

QUOR_LUA_BINDING(MoveAgent) {
  Class<MoveAgent>("MoveAgent")
      .Field("arrived_call", &MoveAgent::arrived_call)
      .Field("rigidbody", &MoveAgent::rigidbody)
      .Field("speed", &MoveAgent::speed)
      .Field("target_pos", &MoveAgent::target_pos)
      .Field("follow", &MoveAgent::follow)
      .Field("last_pos", &MoveAgent::last_pos)
      .Field("direction", &MoveAgent::direction)
      .Field("has_target_pos", &MoveAgent::has_target_pos)
      .Field("stop_distance", &MoveAgent::stop_distance)
      .Field("is_real_distance", &MoveAgent::is_real_distance)
      .Field("arrived", &MoveAgent::arrived)
      .Field("is_paused", &MoveAgent::is_paused)
      .Field("update_dir", &MoveAgent::update_dir)
      .Field("velocity", &MoveAgent::velocity)
      .Method("MoveTo", &MoveAgent::MoveTo, Defaults(-1.0f, true, 0.1f, MoveAgent::Callback{}, false))
      .Method("MoveFollow", &MoveAgent::MoveFollow, Defaults(-1.0f, true, 0.1f, MoveAgent::Callback{}, false))
      .Method("MoveDir", &MoveAgent::MoveDir, Defaults(-1.0f, true))
      .Method("StopMove", &MoveAgent::StopMove)
      .Method("PauseMove", &MoveAgent::PauseMove)
      .Method("SetMoveSpeed", &MoveAgent::SetMoveSpeed)
      .Method("Reset", &MoveAgent::Reset)
      .Method("WithinRange", &MoveAgent::WithinRange)
      .Method("SetVelocity", &MoveAgent::SetVelocity)
      .Method("UpdateSpeed", &MoveAgent::UpdateSpeed);
}
