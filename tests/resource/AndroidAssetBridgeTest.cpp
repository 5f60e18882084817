// The asset plug-in's default Java class goes through the platform's Java
// bridge: package assets of the fake Java side, and ErrorNotSupport when
// the bridge has no helper class.
#include <gtest/gtest.h>

#include "core/utils/Errors.h"
#include "platform/DeviceProfile.h"
#include "platform/FakeJavaSide.h"
#include "resource/AndroidAssetPlugin.h"

namespace {
struct AndroidAssetBridgeTest : ::testing::Test {
  AndroidAssetBridgeTest() : scoped_(Android()) {
    fake = std::make_shared<platform::FakeJavaSide>(platform::FakeJavaSide::Policy::Strict);
    platform::JavaBridge::Install(fake);
    AndroidAssetPlugin::SetClassFactory(nullptr);
  }
  ~AndroidAssetBridgeTest() override {
    platform::JavaBridge::Install(nullptr);
    AndroidAssetPlugin::SetClassFactory(nullptr);
  }
  static platform::DeviceProfile Android() {
    auto p = platform::DeviceProfile::Current();
    p.platform = platform::RuntimePlatform::Android;
    p.isEditorMode = false;
    return p;
  }
  platform::ScopedDeviceProfile scoped_;
  std::shared_ptr<platform::FakeJavaSide> fake;
};
}  // namespace

TEST_F(AndroidAssetBridgeTest, PackageAssetsComeThroughTheJavaHelper) {
  fake->SetAsset("Bundles/Android/x", {'a', 'b', 'c'});
  fake->CheckContract(true);
  EXPECT_TRUE(AndroidAssetPlugin::IsAssetExists("Bundles/Android/x"));
  EXPECT_FALSE(AndroidAssetPlugin::IsAssetExists("Bundles/Android/y"));
  EXPECT_EQ(AndroidAssetPlugin::GetAssetString("Bundles/Android/x"), "abc");
  EXPECT_EQ(AndroidAssetPlugin::GetAssetBytes("Bundles/Android/x").size(), 3u);
  int handles = 0;
  for (const auto& c : fake->Calls())
    if (c.kind == platform::FakeJavaSide::CallKind::Class) ++handles;
  EXPECT_EQ(handles, 1);  // one kept handle
}

TEST_F(AndroidAssetBridgeTest, WithoutTheHelperClassThePlugInIsNotSupported) {
  EXPECT_THROW(AndroidAssetPlugin::IsAssetExists("x"), Quor::HostError);
}
