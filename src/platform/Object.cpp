#include "platform/Object.h"

#include <string>

namespace platform {

namespace {
std::atomic<int> g_nextInstanceId{1};

// Each thread takes its numbers in blocks: objects are made by the hundred
// (a bundle's assets), and one shared counter step per object costs more
// than the rest of making it. Numbers stay unique, not in creation order.
int NextInstanceId() {
  constexpr int kBlock = 256;
  thread_local int next = 0, end = 0;
  if (next == end) {
    next = g_nextInstanceId.fetch_add(kBlock, std::memory_order_relaxed);
    end = next + kBlock;
  }
  return next++;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(NextInstanceId()) {}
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
