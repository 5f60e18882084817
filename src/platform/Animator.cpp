#include "platform/Animator.h"

#include <string>

#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<Animator>(), true);
}

void Animator::Describe(TypeBuilder<Animator>& b) { b.Field("speed", &Animator::speed); }

void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  ResetLayers();
}

void Animator::ResetLayers() {
  layers_.assign(controller_ ? controller_->Layers().size() : 0, LayerState{});
  for (size_t i = 0; i < layers_.size(); ++i)
    if (!controller_->Layers()[i].states.empty()) layers_[i].state = 0;
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->Layers().size()) : 0; }

bool Animator::HasState(int layer, std::string_view stateName) const {
  if (layer < 0 || layer >= layerCount()) return false;
  for (const auto& s : controller_->Layers()[layer].states)
    if (s.name == stateName) return true;
  return false;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  // The base layers may have changed under an override controller.
  if (static_cast<int>(layers_.size()) != layerCount()) ResetLayers();
  for (int l = layer < 0 ? 0 : layer; l < layerCount() && (layer < 0 || l == layer); ++l) {
    const auto& states = controller_->Layers()[l].states;
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == stateName) {
        layers_[l] = {static_cast<int>(i), normalizedTime};
        return true;
      }
  }
  Debug::LogWarning("Animator.Play: state '" + std::string(stateName) + "' not found on " + LogPath(), this);
  return false;
}

const AnimatorStateDesc* Animator::StateDesc(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size()) || layer >= layerCount()) return nullptr;
  const auto& states = controller_->Layers()[layer].states;
  int s = layers_[layer].state;
  return s >= 0 && s < static_cast<int>(states.size()) ? &states[s] : nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const auto* desc = StateDesc(layer);
  if (!desc) return info;
  info.name = desc->name;
  info.normalizedTime = layers_[layer].normalizedTime;
  info.clip = controller_->Resolve(desc->motion);
  if (info.clip) {
    info.length = info.clip->length;
    info.loop = info.clip->wrapMode == WrapMode::Loop || info.clip->wrapMode == WrapMode::PingPong;
  }
  return info;
}

void Animator::Advance(float dt) {
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    const auto* desc = StateDesc(l);
    if (!desc) continue;
    auto clip = controller_->Resolve(desc->motion);
    // A state without a clip (or of zero length) sits at its end.
    if (!clip || clip->length <= 0)
      layers_[l].normalizedTime = 1;
    else
      layers_[l].normalizedTime += dt * speed / clip->length;
  }
}

void Animator::OnEnable() {
  std::weak_ptr<Animator> self = std::static_pointer_cast<Animator>(shared_from_this());
  hook_.Attach([self] {
    if (auto a = self.lock(); a && !a->IsDestroyed() && a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
  });
}

void Animator::OnDisable() { hook_.Detach(); }

}  // namespace platform
