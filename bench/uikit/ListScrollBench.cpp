// Scrolling a 10,000-item list end to end, every bound view's label set to
// its item number: a Lua data source (the label found once per view, then
// kept) against a native one doing the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Text.h"
#include "uikit/VirtualScrollView.h"

namespace {

constexpr int kItems = 10000;

struct Scene {
  platform::Runtime rt;
  std::shared_ptr<Oskrel::VirtualScrollView> list;
  Scene() {
    auto view = platform::GameObject::CreateWithRectTransform("List");
    std::dynamic_pointer_cast<platform::RectTransform>(view->transform())->SetSizeDelta({400, 800});
    auto content = platform::GameObject::CreateWithRectTransform("Content", view->transform());
    auto prefab = platform::GameObject::CreateWithRectTransform("Row");
    std::dynamic_pointer_cast<platform::RectTransform>(prefab->transform())->SetSizeDelta({400, 80});
    platform::GameObject::CreateWithRectTransform("Label", prefab->transform())->AddComponent<platform::Text>();
    prefab->SetActive(false);
    list = view->AddComponent<Oskrel::VirtualScrollView>();
    auto& p = list->Params();
    p.content = std::dynamic_pointer_cast<platform::RectTransform>(content->transform());
    p.itemPrefab = prefab;
    p.defaultItemSize = 80;
    list->Init();
  }
  void ScrollEndToEnd() {
    list->SetScrollOffset(0);
    const float end = list->ContentSize();
    for (float y = 0; y <= end; y += 40) list->SetScrollOffset(y);
  }
};

class NativeSource : public Oskrel::ListDataSource {
 public:
  void OnInitialized() override {}
  bool SetupNode(const std::shared_ptr<platform::RectTransform>& t, int index) override {
    auto& label = labels_[t.get()];
    if (!label) label = t->gameObject()->GetComponentInChildren<platform::Text>(true);
    label->SetText(std::to_string(index));
    return false;
  }
  void RemoveNode(const std::shared_ptr<platform::RectTransform>&) override {}

 private:
  std::unordered_map<platform::RectTransform*, std::shared_ptr<platform::Text>> labels_;
};

void list_scroll_10k(benchmark::State& state) {
  Scene s;
  platform::lua::LuaEnv env;
  env.SetGlobal("list", s.list);
  env.DoString(R"(
    local labels = {}
    list.DataSource = {
      OnInitialized = function() end,
      SetupNode = function(self, t, i)
        local label = labels[t]
        if not label then
          label = t:GetChild(0):GetComponent('Engine.UI.Text')
          labels[t] = label
        end
        label.text = tostring(i)
        return false
      end,
      RemoveNode = function() end,
    }
    list:ResetItems(10000))");
  for (auto _ : state) s.ScrollEndToEnd();
  state.SetItemsProcessed(state.iterations() * kItems);
}

void list_scroll_10k_baseline(benchmark::State& state) {
  Scene s;
  s.list->DataSource = std::make_shared<NativeSource>();
  s.list->ResetItems(kItems);
  for (auto _ : state) s.ScrollEndToEnd();
  state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(list_scroll_10k);
BENCHMARK(list_scroll_10k_baseline);
