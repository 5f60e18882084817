#pragma once
// The host's Lua environment with an overlay canvas, an event system and a
// view root carrying a collector, for tests that drive watchers from Lua.

#include <memory>
#include <string>

#include "TestWatchers.h"
#include "core/ScriptFixture.h"
#include "mvvm/ViewWatcherCollector.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"


namespace viewtest {

class ViewFixture : public scripttest::ScriptFixture {
 protected:
  ViewFixture() {
    root = platform::GameObject::CreateWithRectTransform("View");
    auto rt = std::dynamic_pointer_cast<platform::RectTransform>(root->transform());
    rt->SetSizeDelta({1080, 1920});
    rt->SetAnchoredPosition({540, 960});
    root->AddComponent<platform::Canvas>();
    root->AddComponent<platform::GraphicRaycaster>();
    collector = root->AddComponent<Oskrel::MVVM::ViewWatcherCollector>();
    events = platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
  }

  // A UI object centred at a screen point, under the view root.
  std::shared_ptr<platform::GameObject> Place(const std::string& name, platform::Vector2 centre,
                                              platform::Vector2 size = {100, 100}) {
    auto go = platform::GameObject::CreateWithRectTransform(name, root->transform());
    auto rt = std::dynamic_pointer_cast<platform::RectTransform>(go->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre - platform::Vector2{540, 960});
    return go;
  }

  void Bind(std::shared_ptr<ViewWatcher> w, std::string path) {
    auto f = std::make_shared<Oskrel::MVVM::ViewWatcherCollector::WatcherBindField>();
    f->Watcher = std::move(w);
    f->Type = f->Watcher ? std::string(f->Watcher->GetType().fullName) : "";
    f->Path = std::move(path);
    collector->WatcherBindList.push_back(std::move(f));
  }

  // Lua code under pcall: the error text, or "" when it ran.
  std::string ErrorOf(const std::string& code) {
    return Eval("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
  }

  std::shared_ptr<platform::GameObject> root;
  std::shared_ptr<Oskrel::MVVM::ViewWatcherCollector> collector;
  std::shared_ptr<platform::EventSystem> events;
};

}  // namespace viewtest
