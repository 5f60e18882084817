#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

Component::Component() = default;
Component::~Component() = default;

std::shared_ptr<Transform> Component::transform() const {
  auto go = gameObject();
  return go ? go->transform() : nullptr;
}

void Component::SetName(std::string name) {
  if (owner_ != nullptr)
    owner_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

std::string Component::LogPath() const { return owner_ ? owner_->LogPath() : Name(); }

bool Component::CompareTag(std::string_view tag) const { return owner_ && owner_->CompareTag(tag); }

void Component::CopyFrom(const Component&, const CloneMap&) {}

}  // namespace platform
