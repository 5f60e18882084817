#pragma once
// A watcher that drives one control of type T on its object, its Target.
// Concrete kinds register the field with DescribeTarget and subscribe to
// the control in OnBind, which runs once per component life as soon as a
// Target is there (at creation, or when code assigns it later).

#include <memory>
#include <string>
#include <string_view>

#include "mvvm/ViewWatcher.h"
#include "platform/ui/NullReferenceError.h"

namespace Oskrel::MVVM::Watcher {

template <class T>
class ComponentWatcher : public ViewWatcher {
 public:
  const std::shared_ptr<T>& GetTarget() const { return Target; }
  // The authoring seam: what a template's serialized field would set.
  void SetTarget(std::shared_ptr<T> target) {
    Target = std::move(target);
    if (HasAwoken()) TryBind();
  }

  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override {
    ViewWatcher::CopyFrom(original, map);
    Target = map.Map(static_cast<const ComponentWatcher&>(original).Target);
  }

 protected:
  ComponentWatcher() = default;

  template <class K>
  static void DescribeTarget(platform::TypeBuilder<K>& b) {
    b.Field("Target", &ComponentWatcher::Target);
  }

  // The control, or the null-reference error naming the member that needed
  // it; a destroyed control counts as unset.
  T& TargetOrThrow(std::string_view member) const {
    if (platform::IsNull(Target)) throw platform::NullReferenceError(std::string(GetType().fullName) + "." + std::string(member));
    return *Target;
  }

  virtual void OnBind(T& /*target*/) {}

  void Awake() override { TryBind(); }

  std::shared_ptr<T> Target;

 private:
  void TryBind() {
    if (bound_ || platform::IsNull(Target)) return;
    bound_ = true;
    OnBind(*Target);
  }
  bool bound_ = false;
};

}  // namespace Oskrel::MVVM::Watcher
