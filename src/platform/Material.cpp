#include "platform/Material.h"

#include <atomic>

#include "platform/Log.h"

namespace platform {

namespace {
std::atomic<uint64_t> g_created{0};
std::atomic<uint64_t> g_destroyed{0};
}  // namespace

Material::Material(std::shared_ptr<Shader> shader)
    : Object(shader ? shader->Name() : std::string()), shader_(std::move(shader)) {
  ++g_created;
}

uint64_t Material::CreatedCount() { return g_created.load(); }
uint64_t Material::DestroyedCount() { return g_destroyed.load(); }

void Material::OnMarkedDestroyed() { ++g_destroyed; }

std::shared_ptr<Material> Material::Create(std::shared_ptr<Shader> shader) {
  if (IsNull(shader)) {
    Debug::LogError("Material: cannot create a material from a null shader");
    return nullptr;
  }
  return std::make_shared<Material>(std::move(shader));
}

std::shared_ptr<Material> Material::Create(const Material& other) {
  auto m = std::make_shared<Material>(other.shader_);
  m->SetName(other.Name());
  m->floats_ = other.floats_;
  m->colors_ = other.colors_;
  m->vectors_ = other.vectors_;
  m->textures_ = other.textures_;
  m->offsets_ = other.offsets_;
  m->scales_ = other.scales_;
  return m;
}

void Material::SetShader(std::shared_ptr<Shader> s) {
  if (IsNull(s)) {
    Debug::LogError("Material.shader: a null shader is ignored", this);
    return;
  }
  shader_ = std::move(s);
}

bool Material::HasProperty(const std::string& name) const {
  return floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name);
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

Color Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4{0} : it->second;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  auto it = offsets_.find(name);
  return it == offsets_.end() ? Vector2(0) : it->second;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  auto it = scales_.find(name);
  return it == scales_.end() ? Vector2(1) : it->second;
}

}  // namespace platform
