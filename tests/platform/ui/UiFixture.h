#pragma once
// A runtime with an overlay canvas filling a 1080 x 1920 screen, an event
// system, and helpers that place UI objects by their screen rectangle.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

namespace uitest {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    canvasObject = platform::GameObject::CreateWithRectTransform("Canvas");
    auto rt = Rect(canvasObject);
    rt->SetSizeDelta({1080, 1920});
    rt->SetAnchoredPosition({540, 960});
    canvas = canvasObject->AddComponent<platform::Canvas>();
    raycaster = canvasObject->AddComponent<platform::GraphicRaycaster>();
    events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  }

  static std::shared_ptr<platform::RectTransform> Rect(const std::shared_ptr<platform::GameObject>& go) {
    return std::dynamic_pointer_cast<platform::RectTransform>(go->transform());
  }

  // An object under `parent` (the canvas by default) whose rectangle is
  // centred at the screen point `centre`.
  std::shared_ptr<platform::GameObject> Place(const std::string& name, platform::Vector2 centre,
                                              platform::Vector2 size,
                                              std::shared_ptr<platform::GameObject> parent = nullptr) {
    if (!parent) parent = canvasObject;
    auto go = platform::GameObject::CreateWithRectTransform(name, parent->transform());
    auto rt = Rect(go);
    rt->SetSizeDelta(size);
    auto p = parent->transform()->position();
    rt->SetAnchoredPosition(centre - platform::Vector2{p.x, p.y});
    return go;
  }
  std::shared_ptr<platform::Image> PlaceImage(const std::string& name, platform::Vector2 centre,
                                              platform::Vector2 size,
                                              std::shared_ptr<platform::GameObject> parent = nullptr) {
    return Place(name, centre, size, std::move(parent))->AddComponent<platform::Image>();
  }

  platform::Runtime runtime;
  std::shared_ptr<platform::GameObject> canvasObject;
  std::shared_ptr<platform::Canvas> canvas;
  std::shared_ptr<platform::GraphicRaycaster> raycaster;
  std::shared_ptr<platform::EventSystem> events;
};

}  // namespace uitest
