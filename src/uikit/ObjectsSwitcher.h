#pragma once
// Shows one object of a list at a time and steps through them cyclically,
// announcing the shown object's name.

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/UIEvent.h"

class ObjectsSwitcher : public platform::MonoBehaviour {
  QUOR_OBJECT(ObjectsSwitcher, "ObjectsSwitcher", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ObjectsSwitcher>& b);

  // Moves by delta: past the last goes to the first, before the first to
  // the last (one wrap, not a modulo). Nothing for an empty list.
  void Switch(int delta);
  int Index() const { return index; }

  platform::UIEvent<std::string> outputName;
  std::vector<std::shared_ptr<platform::GameObject>> list;

 protected:
  void Awake() override;

 private:
  void Show();
  int index = 0;
};
