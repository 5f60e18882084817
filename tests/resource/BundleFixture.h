#pragma once
// Builds bundles with the bundle builder into a temporary package folder and
// points the device profile and the engine setting at it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BundleBuilder.h"
#include "ResourceTestSupport.h"
#include "platform/AssetBundle.h"
#include "platform/DeviceProfile.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/ResPathMgr.h"

namespace resource_test {

class BundleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::AssetBundle::ResetForTests();
    platform::DeviceProfile p;
    p.platform = platform::RuntimePlatform::LinuxEditor;
    p.persistentDataPath = (dir / "persist").string();
    p.streamingAssetsPath = (dir / "package").string();
    p.dataPath = (dir / "project/Assets").string();
    profile_ = std::make_unique<platform::ScopedDeviceProfile>(p);
    ResPathMgr::Reinitialize();
    setting->SetUsedAssetBundle(true);
  }
  void TearDown() override {
    Quor::Resource::Bundle::BundleMgr::Reset();
    Quor::Resource::Bundle::BundleAssetCache::Clear();
    Quor::Resource::Bundle::BundleConfig::Reset();
    platform::AssetBundle::ResetForTests();
    profile_.reset();
    ResPathMgr::Reinitialize();
  }

  void Author(const std::string& rel, const std::string& text) {
    WriteText(dir / "project/Assets/BundleResources" / rel, text);
  }
  // Readable names: a rule per folder, MD5 off unless asked.
  static std::string Rule(const std::string& folder, int strategy, bool md5 = false) {
    return R"({"DirPath":"Assets/BundleResources/)" + folder + R"(","Strategy":)" + std::to_string(strategy) +
           R"(,"UsedMD5":)" + (md5 ? "true" : "false") + "}";
  }
  Quor::Tools::BuildResult Build(Quor::Tools::BuildOptions o = {}) {
    o.project = dir / "project";
    o.output = dir / "package";
    o.platform = "Windows";
    auto r = Quor::Tools::BuildBundles(o);
    EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    return r;
  }

  TempDir dir;
  ScopedEngineSetting setting;

 private:
  std::unique_ptr<platform::ScopedDeviceProfile> profile_;
};

}  // namespace resource_test
