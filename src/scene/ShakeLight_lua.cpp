#include "platform/Renderers.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/ShakeLight.h"

QUOR_LUA_BINDING(ShakeLight) {
  platform::lua::Class<ShakeLight>("ShakeLight")
      .Field("m_ShakeInternal", &ShakeLight::m_ShakeInternal)
      .Field("beishu", &ShakeLight::beishu)
      .Field("m_MaxLineCount", &ShakeLight::m_MaxLineCount)
      .Field("m_MaxnoiseRange", &ShakeLight::m_MaxnoiseRange)
      .Field("realmax_witdh", &ShakeLight::realmax_witdh)
      .Method("StartLight", &ShakeLight::StartLight)
      .Method("Show", &ShakeLight::Show);
}
