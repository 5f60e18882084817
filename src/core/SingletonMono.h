#pragma once
// Component singleton base. Inst() takes an active instance found in the
// loaded scenes or, when there is none, creates a scene object named after
// the type (simple name) and keeps only that created object across scene
// loads. `destroyed` is true before first use and after destruction.

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Runtime.h"

template <class T>
class SingletonMono : public platform::MonoBehaviour {
 public:
  static std::shared_ptr<T> Inst() {
    auto& inst = instance();
    if (platform::IsNull(inst)) {
      inst = FindActive();
      if (!inst) {
        auto go = platform::GameObject::Create(std::string(T::StaticType().name));
        inst = go->template AddComponent<T>();
        platform::DontDestroyOnLoad(go);
      }
    }
    destroyed = false;
    return inst;
  }

  // An instance that exists (the known one, else an active one in the
  // loaded scenes), never created; null when there is none.
  static std::shared_ptr<T> Existing() {
    if (auto known = Peek()) return known;
    return FindActive();
  }

  // The known instance without finding or creating one.
  static std::shared_ptr<T> Peek() { return platform::IsNull(instance()) ? nullptr : instance(); }

  static inline bool destroyed = true;

 protected:
  void OnDestroy() override {
    instance().reset();
    destroyed = true;
  }

 private:
  // Never destroyed: the owning object may be torn down during exit, after
  // a function-local static here would already be gone.
  static std::shared_ptr<T>& instance() {
    static auto* inst = new std::shared_ptr<T>;
    return *inst;
  }

  static std::shared_ptr<T> FindActive() {
    auto* rt = platform::Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    for (const auto& go : rt->Objects()) {
      if (platform::IsNull(go) || !go->activeInHierarchy()) continue;
      if (auto c = go->template GetComponent<T>(); c && !platform::IsNull(c)) return c;
    }
    return nullptr;
  }
};
