#pragma once
// A runtime on a pretend Android player, the publisher's settings asset in
// a temporary resource folder, and a fake Java side that checks every call
// against the Java contract and answers unscripted methods with defaults.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/DeviceProfile.h"
#include "platform/FakeJavaSide.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "sdk/AdManagerSettings.h"
#include "sdk/DorvishJavaContract.h"
#include "sdk/DorvishMobileAndroid.h"
#include "sdk/DorvishMobileUtilsAndroid.h"
#include "support/TempFolder.h"

namespace sdktest {

inline platform::DeviceProfile AndroidPlayer() {
  platform::DeviceProfile p = platform::DeviceProfile::Current();
  p.platform = platform::RuntimePlatform::Android;
  p.isEditorMode = false;
  p.deviceUniqueIdentifier = "device-1234567890";
  return p;
}

inline nlohmann::json DefaultSettings() {
  return {{"$type", "AdManagerSettings"},
          {"AndroidBannerID", {"b1"}},
          {"AndroidInterstitialID", {"i1"}},
          {"AndroidVideoID", {"v1", "v2"}},
          {"AndroidRewardedInterstitialID", {"r1"}},
          {"AndroidOpenID", {"o1"}},
          {"RepeatTime", 90},
          {"AndroidFacebookID", "fb-id"},
          {"AndroidUmengAppid", "umeng-id"},
          {"AndroidPangleAppID", "pangle-id"},
          {"AndroidGameId", "game-id"},
          {"AndroidGameSecret", "game-secret-0123456789"},
          {"GoogleLoginClientId", "client-id.apps"},
          {"umengChannel", "Store"},
          {"AppsFlyerDevKey", "DevKeyDevKeyDevKey1234"}};
}

// "#12" identities of Java objects vary from run to run.
inline std::string Stable(const std::string& s) { return std::regex_replace(s, std::regex("#[0-9]+"), ""); }
inline std::vector<std::string> Stable(const std::vector<std::string>& v) {
  std::vector<std::string> out;
  for (const auto& s : v) out.push_back(Stable(s));
  return out;
}

class SdkFixture : public ::testing::Test {
 protected:
  SdkFixture() : profile_(AndroidPlayer()) {
    oldRoot_ = platform::Resources::Root();
    platform::Resources::SetRoot(dir.path());
    WriteSettings(DefaultSettings());
    fake = std::make_shared<platform::FakeJavaSide>(platform::FakeJavaSide::Policy::Lenient);
    DorvishJava::Register();
    fake->DefineContractClasses();
    fake->CheckContract(true);
    platform::JavaBridge::Install(fake);
    ResetStatics();
  }
  ~SdkFixture() override {
    platform::JavaBridge::Install(nullptr);
    ResetStatics();
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot(oldRoot_);
  }

  static void ResetStatics() {
    DorvishMobileAndroid::ResetForTests();
    DorvishMobileUtilsAndroid::ResetForTests();
    AdManagerSettings::Reset();
    DorvishMobileBase::isDebug = false;
  }

  void WriteSettings(const nlohmann::json& doc) {
    std::ofstream(dir / "AdManagerSettings.json") << doc.dump();
    platform::Resources::UnloadAll();
    AdManagerSettings::Reset();
  }
  void RemoveSettings() {
    std::filesystem::remove(dir / "AdManagerSettings.json");
    platform::Resources::UnloadAll();
    AdManagerSettings::Reset();
  }

  // The call log without the object identities, from the first call after `skip`.
  std::vector<std::string> Calls(size_t skip = 0) const {
    auto all = Stable(fake->CallTexts());
    if (skip >= all.size()) return {};
    return {all.begin() + static_cast<std::ptrdiff_t>(skip), all.end()};
  }
  // Java calls only (class handles and activity reads left out).
  std::vector<std::string> JavaCalls() const {
    std::vector<std::string> out;
    for (const auto& c : fake->Calls())
      if (c.kind == platform::FakeJavaSide::CallKind::Static || c.kind == platform::FakeJavaSide::CallKind::Instance ||
          c.kind == platform::FakeJavaSide::CallKind::New)
        out.push_back(Stable(c.Describe()));
    return out;
  }

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) rt.Tick(dt);
  }

  platform::Runtime rt;
  platform::testing::TempFolder dir;
  platform::LogCapture log;
  std::shared_ptr<platform::FakeJavaSide> fake;

 private:
  platform::ScopedDeviceProfile profile_;
  std::filesystem::path oldRoot_;
};

}  // namespace sdktest
