#include "platform/Behaviour.h"

#include "platform/GameObject.h"
#include "platform/Runtime.h"

namespace platform {

void Behaviour::SetEnabled(bool value) {
  if (Runtime* rt = Runtime::CurrentOrNull())
    rt->SetEnabled(*this, value);
  else
    enabled_ = value;
}

bool Behaviour::isActiveAndEnabled() const {
  GameObject* go = Owner();
  return enabled_ && go && !IsDestroyed() && go->activeInHierarchy();
}

void Behaviour::CopyFrom(const Component& original, const CloneMap& map) {
  Component::CopyFrom(original, map);
  if (auto* b = dynamic_cast<const Behaviour*>(&original)) enabled_ = b->enabled_;
}

}  // namespace platform
