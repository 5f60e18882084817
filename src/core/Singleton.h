#pragma once
// Plain (non-component) singleton base: one instance per type, created on
// first use of Inst().

#include <memory>

template <class T>
class Singleton {
 public:
  static T& Inst() { return *Shared(); }
  // The instance as an owner; holders that must outlive a Clear keep this.
  static std::shared_ptr<T> Shared() {
    if (!instance()) instance() = std::make_shared<T>();
    return instance();
  }
  static bool ExistInstance() { return instance() != nullptr; }
  static bool IsNull() { return instance() == nullptr; }
  // Forgets the instance; the next Inst() creates a new one. Holders of the
  // old one (through Shared) keep a working object.
  static void Clear() { instance().reset(); }

 protected:
  Singleton() = default;

 private:
  static std::shared_ptr<T>& instance() {
    static std::shared_ptr<T> inst;
    return inst;
  }
};
