#pragma once
// Value watchers over a control of the own object: the animator's state,
// a graphic's raycast flag and material, a selectable's interactable state.

#include <memory>

#include "mvvm/watcher/RequiredTarget.h"
#include "platform/Animator.h"
#include "platform/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace Oskrel::MVVM::Watcher {

class AnimatorPlayWatcher : public ValueComponentWatcher<platform::Animator> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::AnimatorPlayWatcher, "Oskrel.MVVM.Watcher.AnimatorPlayWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<AnimatorPlayWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Animator>();
    DescribeTarget(b);
  }
  // Null or empty: the animator stops; else it plays the state from its
  // start on the first layer that has it.
  void OnValueChanged(const char* state);
};

class GraphicWatcher : public ValueComponentWatcher<platform::Graphic> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::GraphicWatcher, "Oskrel.MVVM.Watcher.GraphicWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<GraphicWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Graphic>();
    DescribeTarget(b);
  }
  void OnValueChanged(bool v) { TargetOrThrow("OnValueChanged").SetRaycastTarget(v); }
};

class InteractableWatcher : public ValueComponentWatcher<platform::Selectable> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::InteractableWatcher, "Oskrel.MVVM.Watcher.InteractableWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<InteractableWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Selectable>();
    DescribeTarget(b);
  }
  void OnValueChanged(bool v) { TargetOrThrow("OnValueChanged").SetInteractable(v); }
};

class MaterialWatcher : public ValueComponentWatcher<platform::Graphic> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::MaterialWatcher, "Oskrel.MVVM.Watcher.MaterialWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<MaterialWatcher>& b) {
    b.DisallowMultiple().Requires<platform::Graphic>();
    DescribeTarget(b);
    b.Field("oriMaterial", &MaterialWatcher::oriMaterial).Field("material", &MaterialWatcher::material);
  }
  std::shared_ptr<platform::Material> oriMaterial;
  std::shared_ptr<platform::Material> material;
  void OnValueChanged(bool v) { TargetOrThrow("OnValueChanged").SetMaterial(v ? material : oriMaterial); }
};

}  // namespace Oskrel::MVVM::Watcher
