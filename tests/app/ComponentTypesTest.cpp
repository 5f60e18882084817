// Every component type of the host and its engine substitute is in the
// component registry of the linked host before any code touches it, so
// templates and scripts can name it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentKinds.h"
#include "platform/ComponentRegistry.h"

TEST(ComponentTypes, EveryHostAndEngineComponentIsRegisteredAtStart) {
  auto& registry = platform::ComponentRegistry::Instance();
  // Types that can be added to an object; abstract bases are only found.
  std::vector<std::string> addable = BareComponentKinds();
  for (const char* host : {"Quor.LuaModule", "Quor.Main", "Engine.Transform", "Engine.RectTransform"})
    addable.push_back(host);
  for (const auto& name : addable) {
    const auto* type = registry.Find(name);
    EXPECT_TRUE(type && type->create) << name;
  }
  const std::vector<std::string> bases = {"Engine.Component", "Engine.Behaviour", "Engine.Collider",
                                          "Engine.Collider2D", "Engine.UI.Graphic", "Engine.UI.MaskableGraphic", "Engine.UI.Selectable",
                                          "Oskrel.MVVM.ViewWatcher", "RichText.Links.LinkObject",
                                          "Engine.EventSystems.BaseRaycaster", "Engine.Renderer"};
  for (const auto& name : bases) EXPECT_NE(registry.Find(name), nullptr) << name;
}
