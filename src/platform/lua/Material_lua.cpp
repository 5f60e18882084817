#include "platform/Material.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineMaterial) {
  using namespace platform;
  Class<Shader>("Engine.Shader").Static("Find", &Shader::Find);
  Class<Texture>("Engine.Texture")
      .Property("width", &Texture::width)
      .Property("height", &Texture::height);
  Class<Material>("Engine.Material")
      .Static("New", [](std::shared_ptr<Shader> s) { return Material::Create(std::move(s)); })
      .Property("shader", &Material::shader, &Material::SetShader)
      .Property("color", &Material::color, [](Material& m, Color c) { m.SetColor(c); })
      .Method("HasProperty", &Material::HasProperty)
      .Method("GetFloat", &Material::GetFloat)
      .Method("SetFloat", &Material::SetFloat)
      .Method("GetColor", &Material::GetColor)
      .Method("SetColor", [](Material& m, const std::string& n, Color c) { m.SetColor(n, c); })
      .Method("GetVector", &Material::GetVector)
      .Method("SetVector", &Material::SetVector);
}
