#include "mvvm/watcher/VisibilityWatchers.h"

#include <string>

#include "platform/ui/NullReferenceError.h"

namespace Oskrel::MVVM::Watcher {

namespace {
[[noreturn]] void Missing(const ViewWatcher& w, const char* member) {
  throw platform::NullReferenceError(std::string(w.GetType().fullName) + "." + member);
}
}  // namespace

void InvertedActiveWatcher::Describe(platform::TypeBuilder<InvertedActiveWatcher>& b) {
  b.DisallowMultiple().Field("InvertObject", &InvertedActiveWatcher::InvertObject);
}

void InvertedActiveWatcher::OnValueChanged(bool v) {
  if (platform::IsNull(InvertObject)) Missing(*this, "InvertObject");
  gameObject()->SetActive(v);
  InvertObject->SetActive(!v);
}

void MultipleActiveWatcher::Describe(platform::TypeBuilder<MultipleActiveWatcher>& b) {
  b.DisallowMultiple().Field("Objects", &MultipleActiveWatcher::Objects);
}

void MultipleActiveWatcher::OnValueChanged(bool v) {
  auto objects = Objects;  // a listener may change the list
  for (const auto& go : objects) {
    if (platform::IsNull(go)) Missing(*this, "Objects");
    go->SetActive(v);
  }
}

void BehaviourEnableWatcher::Describe(platform::TypeBuilder<BehaviourEnableWatcher>& b) {
  b.DisallowMultiple().Field("Target", &BehaviourEnableWatcher::Target);
}

void BehaviourEnableWatcher::OnValueChanged(bool v) {
  if (platform::IsNull(Target)) Missing(*this, "OnValueChanged");
  Target->SetEnabled(v);
}

}  // namespace Oskrel::MVVM::Watcher
