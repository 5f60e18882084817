#include "platform/Renderers.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace platform {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " out of bounds");
    return;
  }
  positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return positions_[static_cast<size_t>(index)];
}

void TrailRenderer::Sample() {
  auto go = gameObject();
  if (!enabled() || !emitting || !go || !go->activeInHierarchy()) {
    broken_ = true;
    return;
  }
  if (broken_ || streaks_.empty()) streaks_.emplace_back();
  broken_ = false;
  streaks_.back().push_back(transform()->position());
}

void TrailRenderer::Clear() {
  streaks_.clear();
  broken_ = true;
  ++clears_;
}

bool MaterialPropertyBlock::HasProperty(const std::string& name) const {
  return floats_.count(name) || colors_.count(name) || vectors_.count(name) || textures_.count(name);
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector4(0) : it->second;
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void MaterialPropertyBlock::Clear() {
  floats_.clear();
  colors_.clear();
  vectors_.clear();
  textures_.clear();
}

}  // namespace platform
