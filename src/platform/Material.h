#pragma once
// A material as data: a shader and named properties. A material is shared:
// every graphic or renderer holding it sees its property changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Shader.h"
#include "platform/Texture.h"

namespace platform {

class Material : public Object {
  QUOR_OBJECT(platform::Material, "Engine.Material", Object)
 public:
  // A material needs a shader: null is refused with a log error and gives
  // no material.
  static std::shared_ptr<Material> Create(std::shared_ptr<Shader> shader);
  // A copy with the same shader and properties.
  static std::shared_ptr<Material> Create(const Material& other);

  explicit Material(std::shared_ptr<Shader> shader);

  // Process-wide, for leak checks.
  static uint64_t CreatedCount();
  static uint64_t DestroyedCount();

  const std::shared_ptr<Shader>& shader() const { return shader_; }
  // Null is ignored (logged): a material keeps a shader.
  void SetShader(std::shared_ptr<Shader> s);

  bool HasProperty(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  // Unset properties read 0 (floats), clear black (colours), zero (vectors).
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Vector4 GetVector(const std::string& name) const;
  void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
  // "_Color", white until set.
  Color color() const { return HasProperty("_Color") ? GetColor("_Color") : Color{1, 1, 1, 1}; }
  void SetColor(Color c) { SetColor("_Color", c); }
  // Texture placement per texture property; offset (0, 0) and scale (1, 1)
  // until set.
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, Vector2 v) { offsets_[name] = v; }
  Vector2 GetTextureScale(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 v) { scales_[name] = v; }
  // By property id (Shader::PropertyToID).
  Vector2 GetTextureOffset(int id) const { return GetTextureOffset(Shader::PropertyName(id)); }
  void SetTextureOffset(int id, Vector2 v) { SetTextureOffset(Shader::PropertyName(id), v); }
  Vector2 GetTextureScale(int id) const { return GetTextureScale(Shader::PropertyName(id)); }
  void SetTextureScale(int id, Vector2 v) { SetTextureScale(Shader::PropertyName(id), v); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

 protected:
  void OnMarkedDestroyed() override;

 private:
  std::shared_ptr<Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
  std::map<std::string, Vector2, std::less<>> offsets_;
  std::map<std::string, Vector2, std::less<>> scales_;
};

}  // namespace platform
