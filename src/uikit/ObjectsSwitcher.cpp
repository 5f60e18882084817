#include "uikit/ObjectsSwitcher.h"

void ObjectsSwitcher::Describe(platform::TypeBuilder<ObjectsSwitcher>& b) {
  b.Field("list", &ObjectsSwitcher::list);
}

void ObjectsSwitcher::Awake() {
  if (list.empty()) return;
  // The first entry shows; the index stays where it is.
  for (size_t i = 0; i < list.size(); ++i)
    if (!platform::IsNull(list[i])) list[i]->SetActive(i == 0);
}

void ObjectsSwitcher::Switch(int delta) {
  if (list.empty()) return;
  const int last = static_cast<int>(list.size()) - 1;
  index += delta;
  if (index > last) index = 0;
  else if (index < 0) index = last;
  Show();
}

void ObjectsSwitcher::Show() {
  for (size_t i = 0; i < list.size(); ++i)
    if (!platform::IsNull(list[i])) list[i]->SetActive(static_cast<int>(i) == index);
  const auto& shown = list[static_cast<size_t>(index)];
  outputName.Invoke(platform::IsNull(shown) ? std::string() : shown->Name());
}
