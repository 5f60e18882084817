#include "platform/ui/PersistentCall.h"

namespace platform {

void InvokePersistentCalls(const std::vector<PersistentCall>& calls) {
  auto copy = calls;  // a call may change the list
  auto& registry = ComponentRegistry::Instance();
  for (const auto& c : copy) {
    if (IsNull(c.Target)) continue;
    if (const MessageFn* fn = registry.FindMessage(c.Target->GetType(), c.MethodName)) (*fn)(*c.Target, nullptr);
  }
}

}  // namespace platform
