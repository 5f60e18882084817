#include "resource/AsyncResItem.h"

#include <exception>

#include "platform/Log.h"

namespace Quor::Resource {

void AsyncResItem::Complete(std::shared_ptr<platform::Object> result, bool success) {
  Result = std::move(result);
  IsDone = true;
  Success = success;
  auto callbacks = Callback;  // a callback may join this record again
  for (const auto& cb : callbacks) {
    try {
      cb(Result);
    } catch (const std::exception& e) {
      platform::Debug::LogException(e);
    } catch (...) {
      platform::Debug::LogError("AsyncResItem: a callback failed with an unknown exception");
    }
  }
}

}  // namespace Quor::Resource
