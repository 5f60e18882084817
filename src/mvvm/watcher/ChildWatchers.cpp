#include "mvvm/watcher/ChildWatchers.h"

#include <memory>
#include <string_view>
#include <unordered_set>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace Oskrel::MVVM::Watcher {

namespace {

template <class Pred>
void ShowChildrenWhere(const platform::Component& self, Pred shown) {
  auto t = self.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto child = t->GetChild(i)->gameObject();
    child->SetActive(shown(child->Name()));
  }
}

}  // namespace

void ChildActiveWatcher::OnValueChanged(const char* name) {
  if (!name) {
    ShowChildrenWhere(*this, [](const std::string&) { return false; });
    return;
  }
  std::string_view wanted(name);
  ShowChildrenWhere(*this, [wanted](const std::string& n) { return n == wanted; });
}

void ChildGroupActiveWatcher::OnValueChanged(const char* name) {
  if (!name) {
    ShowChildrenWhere(*this, [](const std::string&) { return false; });
    return;
  }
  std::string_view wanted(name);
  ShowChildrenWhere(*this, [wanted](const std::string& n) { return n == wanted; });
}

void ChildGroupActiveWatcher::OnValueChanged(const std::vector<std::string>& names) {
  std::unordered_set<std::string> set(names.begin(), names.end());
  ShowChildrenWhere(*this, [&set](const std::string& n) { return set.count(n) != 0; });
}

void ChildCountWatcher::OnValueChanged(int n) {
  auto t = transform();
  if (t->childCount() == 0) return;
  auto first = t->GetChild(0)->gameObject();
  for (int i = 0; i < n; ++i) {
    if (i < t->childCount()) {
      t->GetChild(i)->gameObject()->SetActive(true);
    } else {
      // Child 0 is active by now, so is its copy.
      platform::Instantiate(first, t);
    }
  }
  for (int i = n < 0 ? 0 : n; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

}  // namespace Oskrel::MVVM::Watcher
