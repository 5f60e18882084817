#include "platform/Object.h"

#include <string>

namespace platform {

namespace {
std::atomic<int> g_nextInstanceId{1};
}

Object::Object() : instanceId_(g_nextInstanceId.fetch_add(1)) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(g_nextInstanceId.fetch_add(1)) {}
Object::~Object() = default;

const TypeInfo& Object::StaticType() {
  static const TypeInfo t{"Engine.Object", "Object", nullptr};
  return t;
}

void Object::CheckAlive(std::string_view member) const {
  if (!IsDestroyed()) return;
  std::string msg = "object destroyed: ";
  msg += GetType().fullName;
  if (!member.empty()) {
    msg += '.';
    msg += member;
  }
  throw DestroyedObjectError(msg);
}

void Object::MarkDestroyed() {
  bool expected = false;
  if (destroyed_.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
    OnMarkedDestroyed();
}

}  // namespace platform
