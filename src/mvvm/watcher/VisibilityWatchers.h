#pragma once
// Value watchers that show and hide objects and switch components: the own
// object, the own object against an opposite one, a list of objects, and
// one component that can be enabled.

#include <memory>
#include <vector>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace Oskrel::MVVM::Watcher {

class ObjectActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ObjectActiveWatcher, "Oskrel.MVVM.Watcher.ObjectActiveWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ObjectActiveWatcher>& b) { b.DisallowMultiple(); }
  void OnValueChanged(bool v) { gameObject()->SetActive(v); }
};

// The own object shows the value, InvertObject its opposite.
class InvertedActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::InvertedActiveWatcher, "Oskrel.MVVM.Watcher.InvertedActiveWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<InvertedActiveWatcher>& b);
  std::shared_ptr<platform::GameObject> InvertObject;
  void OnValueChanged(bool v);
};

class MultipleActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::MultipleActiveWatcher, "Oskrel.MVVM.Watcher.MultipleActiveWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<MultipleActiveWatcher>& b);
  std::vector<std::shared_ptr<platform::GameObject>> Objects;
  // In list order; an unset entry is a null reference once reached.
  void OnValueChanged(bool v);
};

class BehaviourEnableWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::BehaviourEnableWatcher, "Oskrel.MVVM.Watcher.BehaviourEnableWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<BehaviourEnableWatcher>& b);
  std::shared_ptr<platform::Behaviour> Target;
  void OnValueChanged(bool v);
};

}  // namespace Oskrel::MVVM::Watcher
