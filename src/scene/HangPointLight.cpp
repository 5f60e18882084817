/*
 * Registers the fog, ambient colour and light node of a lighting set-up; applying them to the
 * scene is not done here.
 */
#include "scene/HangPointLight.h"

#include "platform/Transform.h"

void HangPointLight::Describe(platform::TypeBuilder<HangPointLight>& b) {
  b.Field("fog", &HangPointLight::fog)
      .Field("fog_color", &HangPointLight::fog_color)
      .Field("fog_start", &HangPointLight::fog_start)
      .Field("fog_end", &HangPointLight::fog_end)
      .Field("ambient_color", &HangPointLight::ambient_color)
      .Field("light_node", &HangPointLight::light_node);
}
