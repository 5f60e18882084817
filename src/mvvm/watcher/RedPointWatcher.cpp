#include "mvvm/watcher/RedPointWatcher.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/ui/NullReferenceError.h"

namespace Oskrel::MVVM::Watcher {

platform::Text& RedPointWatcher::CountOrThrow() const {
  if (platform::IsNull(Count)) throw platform::NullReferenceError(std::string(GetType().fullName) + ".Count");
  return *Count;
}

void RedPointWatcher::OnValueChanged(bool show) {
  CountOrThrow().SetText("");
  if (auto go = gameObject()) go->SetActive(show);
}

void RedPointWatcher::OnValueChanged(int count) {
  if (count > 0) CountOrThrow().SetText(count == 1 ? std::string() : platform::NumberFormat::Int(count));
  if (auto go = gameObject()) go->SetActive(count > 0);
}

}  // namespace Oskrel::MVVM::Watcher
