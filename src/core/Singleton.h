#pragma once
// Plain (non-component) singleton base: one instance per type, created on
// first use of Inst().

#include <memory>

template <class T>
class Singleton {
 public:
  static T& Inst() {
    if (!instance()) instance() = std::make_unique<T>();
    return *instance();
  }
  static bool ExistInstance() { return instance() != nullptr; }
  static bool IsNull() { return instance() == nullptr; }
  // Forgets the instance; the next Inst() creates a new one.
  static void Clear() { instance().reset(); }

 protected:
  Singleton() = default;

 private:
  static std::unique_ptr<T>& instance() {
    static std::unique_ptr<T> inst;
    return inst;
  }
};
