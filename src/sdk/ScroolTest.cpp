#include "sdk/ScroolTest.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

std::shared_ptr<ScroolTest> ScroolTest::instance;

void ScroolTest::Describe(platform::TypeBuilder<ScroolTest>& b) {
  b.Field("btnObj", &ScroolTest::btnObj)
      .Field("parentTrans", &ScroolTest::parentTrans)
      .Field("scrollViewObj", &ScroolTest::scrollViewObj)
      .Field("scroSize", &ScroolTest::scroSize);
}

std::shared_ptr<ScroolTest> ScroolTest::Instance() { return platform::IsNull(instance) ? nullptr : instance; }

void ScroolTest::Awake() {
  if (!Instance()) instance = std::static_pointer_cast<ScroolTest>(shared_from_this());
}

void ScroolTest::InitScrollview(const std::vector<std::string>& nameArr, platform::Vector3 scrollViewPostion,
                                platform::Vector2 scrollViewSize, platform::Vector2 contentSize) {
  scroSize = scrollViewSize;
  if (!platform::IsNull(scrollViewObj)) {
    auto rect = std::dynamic_pointer_cast<platform::RectTransform>(scrollViewObj->transform());
    if (rect) rect->SetSizeDelta(scrollViewSize);
    scrollViewObj->transform()->SetPosition(scrollViewPostion);
  } else {
    platform::Debug::LogError("ScroolTest: scrollViewObj is not set");
  }
  auto content = platform::GameObject::Find("Content");
  if (content) {
    if (auto grid = content->GetComponent<platform::GridLayoutGroup>()) grid->SetCellSize(contentSize);
  }
  CreatItem(nameArr);
}

void ScroolTest::CreatItem(const std::vector<std::string>& nameArr) {
  if (platform::IsNull(btnObj) || platform::IsNull(parentTrans)) {
    platform::Debug::LogError("ScroolTest: btnObj or parentTrans is not set");
    return;
  }
  std::weak_ptr<ScroolTest> self = std::static_pointer_cast<ScroolTest>(shared_from_this());
  for (int i = 0; i < static_cast<int>(nameArr.size()); ++i) {
    auto item = platform::Instantiate(btnObj, parentTrans);
    const std::string caption = nameArr[static_cast<std::size_t>(i)];
    if (item->transform()->childCount() > 0) {
      auto label = item->transform()->GetChild(0)->gameObject();
      if (auto text = label ? label->GetComponent<platform::Text>() : nullptr) text->SetText(caption);
    }
    if (auto button = item->GetComponent<platform::Button>()) {
      button->onClick().AddListener([self, i, caption] {
        if (auto s = self.lock()) s->ButtonBeClickEvent(i, caption);
      });
    }
  }
  if (auto rect = std::dynamic_pointer_cast<platform::RectTransform>(parentTrans))
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}
