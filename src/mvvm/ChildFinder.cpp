#include "mvvm/ChildFinder.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Oskrel {

void ChildFinder::Describe(platform::TypeBuilder<ChildFinder>& b) {
  b.DisallowMultiple().Field("Type", &ChildFinder::Type).Field("Children", &ChildFinder::Children);
}

std::shared_ptr<platform::Component> ChildFinder::Find(const std::string& name) const {
  for (const auto& c : Children) {
    if (platform::IsNull(c)) continue;
    auto go = c->gameObject();
    if (go && go->Name() == name) return c;
  }
  return nullptr;
}

void ChildFinder::Fill(bool rename) {
  Children.clear();
  auto t = transform();
  if (!t) return;
  for (int i = 0; i < t->childCount(); ++i) {
    auto child = t->GetChild(i);
    auto go = child ? child->gameObject() : nullptr;
    if (!go) continue;
    if (rename) go->SetName(std::to_string(i + 1));
    Children.push_back(go->GetComponent(Type));
  }
}

bool ChildFinder::Validate() {
  if (platform::Application::isPlaying()) return true;
  for (auto& c : Children) {
    auto go = platform::IsNull(c) ? nullptr : c->gameObject();
    c = go ? go->GetComponent(Type) : nullptr;
  }
  return true;
}

std::vector<std::string> ChildFinder::TypeNames() const {
  std::vector<std::string> names;
  auto t = transform();
  if (!t) return names;
  for (int i = 0; i < t->childCount(); ++i) {
    auto child = t->GetChild(i);
    auto go = child ? child->gameObject() : nullptr;
    if (!go) continue;
    for (const auto& c : go->Components()) {
      std::string n(c->GetType().name);
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(std::move(n));
    }
  }
  return names;
}

}  // namespace Oskrel
