#include <gtest/gtest.h>

#include "ResourceTestSupport.h"
#include "core/utils/Errors.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "resource/AndroidAssetPlugin.h"
#include "resource/ResPathMgr.h"

namespace {

namespace fs = std::filesystem;
using platform::DeviceProfile;
using platform::LogType;
using platform::RuntimePlatform;
using resource_test::TempDir;
using resource_test::WriteText;

using resource_test::FolderJavaClass;

class ResPathMgrTest : public ::testing::Test {
 protected:
  DeviceProfile Profile(RuntimePlatform kind, bool editor = false) {
    DeviceProfile p;
    p.platform = kind;
    p.isEditorMode = editor;
    p.persistentDataPath = (dir / "persist").string();
    p.streamingAssetsPath = (dir / "package").string();
    p.dataPath = (dir / "project/Assets").string();
    return p;
  }
  void Use(DeviceProfile p) {
    scoped_.reset();  // the old scope restores its profile first
    scoped_ = std::make_unique<platform::ScopedDeviceProfile>(std::move(p));
    ResPathMgr::Reinitialize();
  }
  void TearDown() override {
    AndroidAssetPlugin::SetClassFactory(nullptr);
    scoped_.reset();
    ResPathMgr::Reinitialize();
  }
  TempDir dir;
  std::unique_ptr<platform::ScopedDeviceProfile> scoped_;
};

TEST_F(ResPathMgrTest, PersistentCopyWinsUntilItIsDeleted) {
  Use(Profile(RuntimePlatform::LinuxEditor));
  WriteText(dir / "persist/Bundles/Windows/a", "new");
  WriteText(dir / "package/Bundles/Windows/a", "old");
  std::string full;
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Windows/a", false, full), ResourceFullPathType::InDocument);
  EXPECT_EQ(full, (dir / "persist").string() + "/Bundles/Windows/a");
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Windows/a", true, full), ResourceFullPathType::InDocument);
  EXPECT_EQ(full, "file://" + (dir / "persist").string() + "/Bundles/Windows/a");
  fs::remove(dir / "persist/Bundles/Windows/a");
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Windows/a", false, full), ResourceFullPathType::InApp);
  EXPECT_EQ(full, (dir / "package").string() + "/Bundles/Windows/a");
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Windows/a"), full);
  fs::remove(dir / "package/Bundles/Windows/a");
  platform::LogCapture log;
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Windows/a", false, full), ResourceFullPathType::Invalid);
  EXPECT_TRUE(full.empty());
  // The miss names where a downloaded copy would have been.
  EXPECT_TRUE(log.Contains(LogType::Warning, "本地资源无效：" + (dir / "persist").string() + "/Bundles/Windows/a"));
}

TEST_F(ResPathMgrTest, HostilePathsAreNotFoundAndTouchNothingOutside) {
  Use(Profile(RuntimePlatform::LinuxEditor));
  WriteText(dir / "x", "outside");
  WriteText(dir / "persist/a/b", "inside");
  WriteText(dir / "package/a/b", "inside");
  fs::create_directories(dir / "persist/dir");
  for (std::string rel : {"", "../x", "/etc/passwd", "a/../../x", "a\\b", "C:x", "a/./b", "dir"}) {
    platform::LogCapture log;
    std::string full = "unset";
    EXPECT_EQ(ResPathMgr::GetResourceFullPath(rel, false, full), ResourceFullPathType::Invalid) << rel;
    EXPECT_TRUE(full.empty()) << rel;
    EXPECT_TRUE(log.Contains(LogType::Warning, "本地资源无效：")) << rel;
    if (rel.empty()) {
      EXPECT_TRUE(log.Contains(LogType::Error, "尝试获取一个空的资源路径"));
    }
    EXPECT_FALSE(ResPathMgr::TryGetDocumentResourcePath(rel, false, full)) << rel;
    EXPECT_FALSE(ResPathMgr::IsExistStreamingAssets(rel)) << rel;
    EXPECT_FALSE(ResPathMgr::LoadSyncStreamingAssets(rel)) << rel;
  }
  EXPECT_EQ(resource_test::ReadText(dir / "x"), "outside");
}

TEST_F(ResPathMgrTest, AndroidPackagedFilesUseTheJarFormEvenInPlainMode) {
  auto p = Profile(RuntimePlatform::Android);
  p.dataPath = "/data/app/base.apk";
  Use(p);
  auto java = std::make_shared<FolderJavaClass>(dir / "apk");
  std::vector<std::string> asked;
  AndroidAssetPlugin::SetClassFactory([&](const std::string& name) {
    asked.push_back(name);
    return java;
  });
  WriteText(dir / "apk/Bundles/Android/x", "packed");
  WriteText(dir / "persist/Bundles/Android/y", "downloaded");
  EXPECT_EQ(ResPathMgr::BundlePathRelative, "Bundles/Android/");
  EXPECT_EQ(ResPathMgr::ProductPath, "/data/app/base.apk!/assets/");

  std::string full;
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Android/x", false, full), ResourceFullPathType::InApp);
  EXPECT_EQ(full, "jar:file:///data/app/base.apk!/assets/Bundles/Android/x");
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("Bundles/Android/y", false, full), ResourceFullPathType::InDocument);
  EXPECT_EQ(full, (dir / "persist").string() + "/Bundles/Android/y");
  auto bytes = ResPathMgr::LoadSyncStreamingAssets("Bundles/Android/x");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "packed");
  EXPECT_EQ(asked, std::vector<std::string>{"QuorAndroidHelper"});  // one kept handle

  int before = java->calls;
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("../Bundles/Android/x", false, full), ResourceFullPathType::Invalid);
  EXPECT_EQ(java->calls, before);  // refused before Java is asked
}

TEST_F(ResPathMgrTest, AndroidPluginRaisesOffThePlayerOrWithoutItsJavaClass) {
  Use(Profile(RuntimePlatform::LinuxEditor));
  EXPECT_THROW(AndroidAssetPlugin::IsAssetExists("version.txt"), Quor::HostError);
  Use(Profile(RuntimePlatform::Android));
  EXPECT_THROW(AndroidAssetPlugin::GetAssetBytes("version.txt"), Quor::HostError);  // no class
  AndroidAssetPlugin::SetClassFactory([&](const std::string&) { return std::make_shared<FolderJavaClass>(dir.path()); });
  EXPECT_TRUE(AndroidAssetPlugin::GetAssetString("version.txt").empty());
  auto editor = Profile(RuntimePlatform::WindowsEditor);
  editor.buildTarget = "Android";
  Use(editor);
  EXPECT_THROW(AndroidAssetPlugin::GetAssetString("version.txt"), Quor::HostError);  // the editor
}

TEST_F(ResPathMgrTest, EditorFindsAFileDifferingInCaseAndSaysSo) {
  Use(Profile(RuntimePlatform::WindowsEditor, true));
  WriteText(dir / "package/Bundles/Windows/Login.txt", "x");
  platform::LogCapture log;
  std::string full;
  EXPECT_TRUE(ResPathMgr::TryGetInAppStreamingPath("Bundles/Windows/login.txt", false, full));
  EXPECT_TRUE(log.Contains(LogType::Error, "出现大小写敏感文件：Bundles/Windows/login.txt"));
  log.Clear();
  EXPECT_TRUE(ResPathMgr::TryGetInAppStreamingPath("Bundles/Windows/Login.txt", false, full));
  EXPECT_EQ(log.Count(LogType::Error), 0u);
  EXPECT_FALSE(ResPathMgr::TryGetInAppStreamingPath("Bundles/Windows/other.txt", false, full));
}

TEST_F(ResPathMgrTest, MissingFilesAreReported) {
  Use(Profile(RuntimePlatform::LinuxEditor));
  platform::LogCapture log;
  EXPECT_FALSE(ResPathMgr::LoadSyncStreamingAssets("version.txt"));
  EXPECT_TRUE(log.Contains(LogType::Error, "StreamingAssets 文件不存在：version.txt"));
  std::string missing = (dir / "nothing").string();
  EXPECT_FALSE(ResPathMgr::ReadAllBytes(missing));
  EXPECT_TRUE(log.Contains(LogType::Error, "ReadAllBytes 文件不存在:" + missing));
  WriteText(dir / "package/version.txt", "1.2.3");
  auto bytes = ResPathMgr::LoadSyncStreamingAssets("version.txt");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "1.2.3");
}

TEST_F(ResPathMgrTest, IdentityGivesPlatformNameProtocolAndRoots) {
  struct Case {
    RuntimePlatform kind;
    bool editor;
    std::string buildTarget;
    std::string name;
    std::string protocol;
  } cases[] = {
      {RuntimePlatform::WindowsEditor, false, "", "Windows", "file:///"},
      {RuntimePlatform::WindowsPlayer, false, "", "Windows", "file:///"},
      {RuntimePlatform::OSXPlayer, false, "", "MacOS", "file://"},
      {RuntimePlatform::IPhonePlayer, false, "", "iOS", "file://"},
      {RuntimePlatform::Android, false, "", "Android", "file://"},
      {RuntimePlatform::LinuxEditor, false, "", "Windows", "file://"},
      {RuntimePlatform::WindowsEditor, true, "Android", "Android", "file:///"},
      {RuntimePlatform::OSXEditor, true, "StandaloneOSX", "MacOS", "file://"},
      {RuntimePlatform::OSXEditor, true, "iOS", "iOS", "file://"},
      {RuntimePlatform::WindowsEditor, true, "StandaloneWindows64", "Windows", "file:///"},
  };
  for (const auto& c : cases) {
    auto p = Profile(c.kind, c.editor);
    p.buildTarget = c.buildTarget;
    Use(p);
    EXPECT_EQ(ResPathMgr::GetPlatformName(), c.name) << c.buildTarget;
    EXPECT_EQ(ResPathMgr::GetFileProtocol(), c.protocol);
    EXPECT_EQ(ResPathMgr::BundlePathRelative, "Bundles/" + c.name + "/");
    EXPECT_EQ(ResPathMgr::DocumentPathProtocol, c.protocol + (dir / "persist").string() + "/");
  }

  auto p = Profile(RuntimePlatform::LinuxEditor);
  p.streamingAssetsPath = "C:\\game\\StreamingAssets";
  scoped_.reset();
  scoped_ = std::make_unique<platform::ScopedDeviceProfile>(p);
  platform::LogCapture log;
  ResPathMgr::Reinitialize();
  EXPECT_EQ(ResPathMgr::ProductPath, "C:/game/StreamingAssets/");
  EXPECT_EQ(ResPathMgr::ProductPathWithProtocol, "file://C:/game/StreamingAssets/");
  auto lines = log.Texts(LogType::Log);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines.front(), std::string(56, '='));
  EXPECT_EQ(lines.back(), std::string(56, '='));
  EXPECT_EQ(lines[2], "ResourceMgr ProductPath: C:/game/StreamingAssets/");
  EXPECT_EQ(ResPathMgr::BundleBuildOutPath(), (dir / "project/GameOuts/Bundles").string());

  auto ios = Profile(RuntimePlatform::IPhonePlayer);
  ios.streamingAssetsPath = "/var/app/My Game.app/Data/Raw";
  Use(ios);
  EXPECT_EQ(ResPathMgr::ApplicationPath, "file:///var/app/My%20Game.app/Data/Raw");

  Use(Profile(RuntimePlatform::Other));
  EXPECT_EQ(ResPathMgr::ProductPath, "");
  std::string full;
  EXPECT_EQ(ResPathMgr::GetResourceFullPath("a", false, full), ResourceFullPathType::Invalid);
}

}  // namespace
