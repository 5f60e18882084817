#include "mvvm/watcher/NotificationWatcher.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/NumberFormat.h"
#include "platform/ui/NullReferenceError.h"

namespace Oskrel::MVVM::Watcher {

void NotificationWatcher::SetBadgeText(const std::string& text) {
  auto go = platform::IsNull(Badge) ? nullptr : Badge->gameObject();
  if (!go) throw platform::NullReferenceError(std::string(GetType().fullName) + ".Badge");
  setText_.SetOrLog(*go, text, GetType().name, kNoLabel);
}

void NotificationWatcher::OnValueChanged(bool show) {
  SetBadgeText("");
  if (auto go = gameObject()) go->SetActive(show);
}

void NotificationWatcher::OnValueChanged(int count) {
  if (count > 0) SetBadgeText(count == 1 ? std::string() : platform::NumberFormat::Int(count));
  if (auto go = gameObject()) go->SetActive(count > 0);
}

}  // namespace Oskrel::MVVM::Watcher
