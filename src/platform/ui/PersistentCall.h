#pragma once
// A listener authored in a template on an event without arguments: a
// by-name message to one component. Templates list them beside the event;
// the owner calls them when it raises the event, before the code listeners.

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

struct PersistentCall {
  std::shared_ptr<Component> Target;
  std::string MethodName;

  static void DescribeRecord(RecordBuilder<PersistentCall>& b) {
    b.Field("Target", &PersistentCall::Target).Field("MethodName", &PersistentCall::MethodName);
  }
};

// Calls each in order; a gone target, or one without that operation, is
// skipped. A call's error leaves through the caller and stops the rest.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls);

}  // namespace platform
