#include "platform/Renderers.h"

#include "platform/GameObject.h"
#include "platform/CloneMap.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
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

void LineRenderer::CopyFrom(const Component& original, const CloneMap& map) {
  Renderer::CopyFrom(original, map);
  const auto& o = static_cast<const LineRenderer&>(original);
  startWidth = o.startWidth;
  endWidth = o.endWidth;
  startColor = o.startColor;
  endColor = o.endColor;
  useWorldSpace = o.useWorldSpace;
  positions_ = o.positions_;
}

void TrailRenderer::CopyFrom(const Component& original, const CloneMap& map) {
  Renderer::CopyFrom(original, map);
  const auto& o = static_cast<const TrailRenderer&>(original);
  time = o.time;
  startWidth = o.startWidth;
  endWidth = o.endWidth;
  emitting = o.emitting;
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

void TrailRenderer::OnEnable() {
  std::weak_ptr<TrailRenderer> self = std::static_pointer_cast<TrailRenderer>(shared_from_this());
  hook_.Attach([self] {
    auto t = self.lock();
    if (t && !t->IsDestroyed()) t->Sample();
  });
}

void TrailRenderer::OnDisable() { hook_.Detach(); }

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

void Renderer::Describe(TypeBuilder<Renderer>& b) {
  b.Field("materials", &Renderer::shared_)
      .Field("sortingOrder", &Renderer::sortingOrder_)
      .Field("sortingLayerID", &Renderer::sortingLayerID_)
      .Field("shadowCastingMode", &Renderer::shadowCasting_)
      .Field("receiveShadows", &Renderer::receiveShadows_);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return shared_.empty() ? nullptr : shared_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (shared_.empty()) {
    shared_.push_back(std::move(m));
  } else {
    shared_[0] = std::move(m);
  }
  owned_.resize(shared_.size(), false);
  owned_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  shared_ = std::move(list);
  owned_.assign(shared_.size(), false);
}

std::shared_ptr<Material> Renderer::Instance(size_t slot) {
  owned_.resize(shared_.size(), false);
  auto& m = shared_[slot];
  if (!m || m->IsDestroyed() || owned_[slot]) return IsNull(m) ? nullptr : m;
  auto copy = Material::Create(*m);
  copy->SetName(m->Name() + " (Instance)");
  m = std::move(copy);
  owned_[slot] = true;
  ++instancesMade_;
  return m;
}

std::shared_ptr<Material> Renderer::material() { return shared_.empty() ? nullptr : Instance(0); }

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  owned_[0] = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  std::vector<std::shared_ptr<Material>> out;
  out.reserve(shared_.size());
  for (size_t i = 0; i < shared_.size(); ++i) out.push_back(Instance(i));
  return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
  shared_ = std::move(list);
  owned_.assign(shared_.size(), true);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock* block) {
  if (block) {
    block_ = *block;
  } else {
    block_.Clear();
  }
  ++blockWrites_;
}

float Renderer::EffectiveFloat(const std::string& name) const {
  if (block_.HasFloat(name)) return block_.GetFloat(name);
  auto m = sharedMaterial();
  return IsNull(m) ? 0.0f : m->GetFloat(name);
}

Color Renderer::EffectiveColor(const std::string& name) const {
  if (block_.HasColor(name)) return block_.GetColor(name);
  auto m = sharedMaterial();
  return IsNull(m) ? Color{0, 0, 0, 0} : m->GetColor(name);
}

void Renderer::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  const auto& o = static_cast<const Renderer&>(original);
  // Materials are assets: the copy points at the same ones (an original's
  // own copies included) and makes its own on first access.
  shared_ = o.shared_;
  owned_.assign(shared_.size(), false);
  block_ = o.block_;
  sortingOrder_ = o.sortingOrder_;
  sortingLayerID_ = o.sortingLayerID_;
  shadowCasting_ = o.shadowCasting_;
  receiveShadows_ = o.receiveShadows_;
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& b) {
  b.Field("color", &SpriteRenderer::color)
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
}


}  // namespace platform
