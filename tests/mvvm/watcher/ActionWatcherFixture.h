#pragma once
// The host's Lua environment over an overlay canvas filling a 1080 x 1920
// screen, with an event system: UI objects placed by screen rectangle, and
// Lua code run under pcall. Scripts note every call as its arguments joined
// by "," (floats with two decimals; "()" for none) in the list `got`.

#include <memory>
#include <string>

#include "core/ScriptFixture.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"

namespace actiontest {

class ActionWatcherFixture : public scripttest::ScriptFixture {
 protected:
  ActionWatcherFixture() {
    canvasObject = platform::GameObject::CreateWithRectTransform("Canvas");
    Rect(canvasObject)->SetSizeDelta({1080, 1920});
    Rect(canvasObject)->SetAnchoredPosition({540, 960});
    canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
    events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    Run(R"(
      got = {}
      function note(...)
        if select('#', ...) == 0 then got[#got + 1] = '()' return end
        local parts = {}
        for i = 1, select('#', ...) do
          local v = select(i, ...)
          parts[i] = math.type(v) == 'float' and string.format('%.2f', v) or tostring(v)
        end
        got[#got + 1] = table.concat(parts, ',')
      end)");
  }
  ~ActionWatcherFixture() override { platform::Time::SetTimeScale(1); }

  static std::shared_ptr<platform::RectTransform> Rect(const std::shared_ptr<platform::GameObject>& go) {
    return std::dynamic_pointer_cast<platform::RectTransform>(go->transform());
  }

  // A UI object centred at a screen point, under `parent` (the canvas by
  // default), with an image to take the pointer when asked.
  std::shared_ptr<platform::GameObject> Place(const std::string& name, platform::Vector2 centre,
                                              platform::Vector2 size = {100, 100}, bool hittable = true,
                                              std::shared_ptr<platform::GameObject> parent = nullptr) {
    if (!parent) parent = canvasObject;
    auto go = platform::GameObject::CreateWithRectTransform(name, parent->transform());
    Rect(go)->SetSizeDelta(size);
    auto p = parent->transform()->position();
    Rect(go)->SetAnchoredPosition(centre - platform::Vector2{p.x, p.y});
    if (hittable) go->AddComponent<platform::Image>();
    return go;
  }

  // A watcher of kind W on go whose Target is set before it wakes, as a
  // template would author it.
  template <class W, class T>
  std::shared_ptr<W> AddWatcher(const std::shared_ptr<platform::GameObject>& go, const std::shared_ptr<T>& target) {
    bool active = go->activeSelf();
    go->SetActive(false);
    auto w = go->AddComponent<W>();
    w->SetTarget(target);
    go->SetActive(active);
    return w;
  }

  std::string ErrorOf(const std::string& code) {
    return Eval("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
  }
  void Run(const std::string& code) { EXPECT_EQ(ErrorOf(code), "") << code; }
  // The calls noted so far, joined by ";", and forgotten.
  std::string Got() {
    std::string s = Eval("local s = table.concat(got, ';') got = {} return s");
    return s;
  }
  template <class T>
  void Global(const std::string& name, const std::shared_ptr<T>& v) {
    env->SetGlobal(name, v);
  }

  std::shared_ptr<platform::GameObject> canvasObject;
  std::shared_ptr<platform::EventSystem> events;
};

}  // namespace actiontest
