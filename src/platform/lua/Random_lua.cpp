// Random source, HTML colours and gradients for the scripts.
#include <string>
#include <vector>

#include "platform/ColorUtility.h"
#include "platform/Gradient.h"
#include "platform/Random.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineRandomColours) {
  using platform::Color;
  using platform::ColorUtility;
  using platform::Gradient;
  using platform::GradientAlphaKey;
  using platform::GradientColorKey;
  using platform::Random;
  Class<Random>("Engine.Random")
      .Static("InitState", &Random::InitState)
      .StaticProperty("value", &Random::value)
      .StaticProperty("insideUnitSphere", &Random::insideUnitSphere)
      .StaticProperty("insideUnitCircle", &Random::insideUnitCircle)
      .Static("Range", static_cast<int (*)(int, int)>(&Random::Range))
      .Static("Range", static_cast<float (*)(float, float)>(&Random::Range));
  Class<ColorUtility>("Engine.ColorUtility")
      .Static("TryParseHtmlString", [](const std::string& s, Color& c) { return ColorUtility::TryParseHtmlString(s, c); })
      .Static("ToHtmlStringRGB", &ColorUtility::ToHtmlStringRGB)
      .Static("ToHtmlStringRGBA", &ColorUtility::ToHtmlStringRGBA);
  Value<GradientColorKey>("Engine.GradientColorKey")
      .Factory([](const Color& c, float t) { return GradientColorKey{c, t}; })
      .Field("color", &GradientColorKey::color)
      .Field("time", &GradientColorKey::time);
  Value<GradientAlphaKey>("Engine.GradientAlphaKey")
      .Factory([](float a, float t) { return GradientAlphaKey{a, t}; })
      .Field("alpha", &GradientAlphaKey::alpha)
      .Field("time", &GradientAlphaKey::time);
  // A reference type, as in the engine: scripts share one gradient.
  Class<Gradient>("Engine.Gradient")
      .Constructor<>()
      .Method("Evaluate", &Gradient::Evaluate)
      .Method("SetKeys", &Gradient::SetKeys)
      .Property("colorKeys", &Gradient::colorKeys, &Gradient::SetColorKeys)
      .Property("alphaKeys", &Gradient::alphaKeys, &Gradient::SetAlphaKeys);
}
