#include "platform/BezierPath.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(BezierPath) {
  using namespace platform;
  Enum<EndOfPathMode>("BezierPath.EndOfPathMode")
      .Value("Loop", EndOfPathMode::Loop)
      .Value("Reverse", EndOfPathMode::Reverse)
      .Value("Stop", EndOfPathMode::Stop);
  Class<BezierPathComponent>("BezierPath.BezierPathComponent")
      .Field("points", &BezierPathComponent::points)
      .Field("isClosed", &BezierPathComponent::isClosed);
}
