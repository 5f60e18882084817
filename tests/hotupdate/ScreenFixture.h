#pragma once
// A runtime with the update panel under a canvas, built the way the start
// scene lays it out, and an English locale table with the screen's keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hotupdate/HotUpdateLoading.h"
#include "locale/Localization.h"
#include "platform/Asset.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/TextAsset.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "resource/BundleAssetCache.h"

namespace screen_test {

using Quor::HotUpdate::HotUpdateLoading;

inline constexpr const char* kLocale = R"({
  "show_update": "Downloading {0}",
  "show_transfer": "Moving {0:N0} of {1:N0}",
  "show_check": "Checking {0}",
  "update_error": "Update failed",
  "main_retry": "Retry",
  "force_update": "New version",
  "update_app": "Please update the app",
  "btn_update": "Update",
  "check_version": "Checking the version"
})";

class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    HotUpdateLoading::ResetForTests();
    using Cache = Quor::Resource::Bundle::BundleAssetCache;
    Cache::Clear();
    Cache::Add("i18n/en", std::make_shared<platform::TextAsset>("en", kLocale), "i18n");
    Cache::Add("fonts/fen/passionone-regular",
               std::make_shared<platform::RawAsset>("PassionOne-Regular", platform::AssetKind::Font, ""), "fonts");
    platform::LogCapture quiet;  // the locale load reports its font
    ASSERT_TRUE(Oskrel::Locale::Localization::Reload("en"));

    canvasObject = platform::GameObject::CreateWithRectTransform("Canvas");
    canvasObject->AddComponent<platform::Canvas>();
    panel = Child("UIHotUpdate", canvasObject);
    panel->SetActive(false);  // the start scene keeps it hidden until Open
    tipText = Child("Label", Child("text_tip", panel))->AddComponent<platform::Text>();
    speedText = Child("text_speed", panel)->AddComponent<platform::Text>();
    auto sliderObject = Child("Slider", panel);
    bar = sliderObject->AddComponent<platform::Slider>();
    fx = Child("FX", Child("Background", sliderObject));
    pop = Child("UIPop", panel);
    pop->SetActive(false);
    auto bg = Child("Bg", pop);
    auto title = Child("Title", bg);
    titleText = Child("Title", title)->AddComponent<platform::Text>();
    closeButton = Child("BtClose", title)->AddComponent<platform::Button>();
    contentText = Child("Text", Child("Content", bg))->AddComponent<platform::Text>();
    auto ok = Child("OK", Child("LayoutButton", bg));
    okButton = ok->AddComponent<platform::Button>();
    okText = Child("Text", ok)->AddComponent<platform::Text>();
  }

  void TearDown() override {
    HotUpdateLoading::ResetForTests();
    Oskrel::Locale::Localization::ResetForTests();
    Quor::Resource::Bundle::BundleAssetCache::Clear();
  }

  static std::shared_ptr<platform::GameObject> Child(const std::string& name,
                                                     const std::shared_ptr<platform::GameObject>& parent) {
    return platform::GameObject::CreateWithRectTransform(name, parent->transform());
  }

  void Open() { HotUpdateLoading::Open(canvasObject->transform()); }

  platform::Runtime runtime;
  std::shared_ptr<platform::GameObject> canvasObject, panel, fx, pop;
  std::shared_ptr<platform::Text> tipText, speedText, titleText, contentText, okText;
  std::shared_ptr<platform::Slider> bar;
  std::shared_ptr<platform::Button> okButton, closeButton;
};

}  // namespace screen_test
