#pragma once
// Bundles with an atlas and a few sound clips, the asset loader running on a
// frame-stepped runtime, and the stored settings in a temporary database.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/PlayerPrefs.h"
#include "resource/LoaderFixture.h"

namespace uikit_test {

class UikitFixture : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Author("ConfigBundle/bundle.txt", "[" + Rule("Atlas", 2) + "," + Rule("UI", 1) + "]");
    Author("Atlas/Common.atlas.json", R"({"sprites":["icon_gold","icon_gem"]})");
    Author("Atlas/Other.atlas.json", R"({"sprites":["icon_star"]})");
    Author("UI/Sounds/bgm.ogg", R"({"length": 4})");
    Author("UI/Sounds/click.wav", R"({"length": 0.25})");
    Author("UI/Sounds/notaclip.txt", "plain text");
    OpenSettings();
    Start();
  }
  void TearDown() override {
    platform::PlayerPrefs::Close();
    LoaderFixture::TearDown();
  }
  void OpenSettings() { ASSERT_TRUE(platform::PlayerPrefs::Open(dir / "prefs.db")); }
};

}  // namespace uikit_test
