/*
 * Checks that Application and Screen answer from the current DeviceProfile, and that requests such
 * as quitting or opening an address are written to that profile's record. Tests install a profile
 * with ScopedDeviceProfile, which puts the former one back at the end of its scope. The facades
 * take no profile argument, so the scope must be alive while they are called. The last test builds
 * a profile from the real machine and checks only what holds on differing hosts.
 */
#include "platform/DeviceProfile.h"

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Screen.h"

using namespace platform;

namespace {

DeviceProfile AndroidPhone() {
  DeviceProfile p;
  p.platform = RuntimePlatform::Android;
  p.systemLanguage = 41;
  p.deviceModel = "Pixel 7";
  p.screen.width = 1080;
  p.screen.height = 2400;
  p.screen.orientation = ScreenOrientation::Portrait;
  // The area starts at 80 and is 2240 high, which leaves 2400 - 80 - 2240 = 80 pixels at the far
  // edge as well.
  p.screen.safeArea = {0, 80, 1080, 2240};
  p.persistentDataPath = "/data/user/0/com.example/files";
  return p;
}

}  // namespace

TEST(DeviceProfile, AScopedProfileIsWhatTheFacadesReadAndIsRestored) {
  // Copied as a string, because the current profile is replaced inside the block.
  std::string before = DeviceProfile::Current().deviceModel;
  {
    ScopedDeviceProfile phone(AndroidPhone());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_TRUE(Application::isMobilePlatform());
    EXPECT_EQ(Application::persistentDataPath(), "/data/user/0/com.example/files");
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1080, 2240}));
    EXPECT_EQ(DeviceProfile::Current().SystemLanguageName(), "ChineseTraditional");
    // A change made through the scope belongs to the temporary profile and must be gone with it.
    phone->deviceModel = "changed";
  }
  EXPECT_EQ(DeviceProfile::Current().deviceModel, before);
}

TEST(DeviceProfile, ScreenSizeNeverReadsZero) {
  DeviceProfile p;
  // A zero and a negative size are both read as 1, so code that divides by the width or height
  // does not meet a zero.
  p.screen.width = 0;
  p.screen.height = -5;
  ScopedDeviceProfile scope(p);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST(DeviceProfile, EditorKindAndEditorFlagAreSeparateReadings) {
  struct Case {
    RuntimePlatform kind;
    bool flag;
    bool editorKind;
    bool mobile;
  } cases[] = {
      {RuntimePlatform::WindowsEditor, true, true, false},
      {RuntimePlatform::OSXEditor, true, true, false},
      {RuntimePlatform::LinuxEditor, true, false, false},  // editor flag without an editor kind
      {RuntimePlatform::WindowsPlayer, false, false, false},
      {RuntimePlatform::IPhonePlayer, false, false, true},
      {RuntimePlatform::Android, false, false, true},
      {RuntimePlatform::Other, false, false, false},
  };
  for (const auto& c : cases) {
    DeviceProfile p;
    p.platform = c.kind;
    // The flag is set apart from the platform kind; isEditor() follows the flag alone, while
    // IsEditorPlatform() and isMobilePlatform() follow the kind.
    p.isEditorMode = c.flag;
    ScopedDeviceProfile scope(p);
    EXPECT_EQ(DeviceProfile::Current().IsEditorPlatform(), c.editorKind) << RuntimePlatformName(c.kind);
    EXPECT_EQ(Application::isEditor(), c.flag) << RuntimePlatformName(c.kind);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << RuntimePlatformName(c.kind);
  }
}

TEST(DeviceProfile, SystemLanguageNames) {
  struct Case {
    int number;
    const char* name;
  } cases[] = {{0, "Afrikaans"},          {6, "Chinese"},   {10, "English"},       {18, "Hungarian"},
               {22, "Japanese"},          {31, "SerboCroatian"}, {39, "Vietnamese"}, {40, "ChineseSimplified"},
               {41, "ChineseTraditional"}, {42, "Unknown"},  {43, "Hindi"},         {-1, "Unknown"},
               {44, "Unknown"},           {99, "Unknown"}};
  for (const auto& c : cases) EXPECT_STREQ(SystemLanguageName(c.number), c.name) << c.number;
}

TEST(Application, OpenUrlRecordsSafeSchemesAndRefusesTheRest) {
  ScopedDeviceProfile scope(DeviceProfile{});
  LogCapture cap;
  // The scheme is matched without regard to case.
  const char* accepted[] = {"https://play.example.com/app?id=1", "HTTPS://EXAMPLE.COM",
                            "market://details?id=com.example", "itms-apps://apps.example.com/id1"};
  // The scheme must match as a whole, so "httpsx" fails, and an https address with a line break in
  // it is refused too. Text without a scheme and the empty string are also turned down.
  const char* refused[] = {"http://example.com",        "file:///etc/passwd", "javascript:alert(1)",
                           "https://x.com/\n; rm -rf /", "",                   "httpsx://a",
                           "calc.exe"};
  for (const char* u : accepted) EXPECT_TRUE(Application::OpenURL(u)) << u;
  for (const char* u : refused) EXPECT_FALSE(Application::OpenURL(u)) << u;
  auto& rec = DeviceProfile::Current().record;
  EXPECT_EQ(rec.openedUrls.size(), std::size(accepted));
  EXPECT_EQ(rec.openedUrls[2], "market://details?id=com.example");
  EXPECT_EQ(rec.refusedUrls.size(), std::size(refused));
  // Each refusal logs one error, and accepted addresses log none.
  EXPECT_EQ(cap.Count(LogType::Error), std::size(refused));
  EXPECT_FALSE(cap.Contains("/etc/passwd"));  // refused addresses are logged redacted
}

TEST(Application, QuitPauseAndScreenSettingsAreRecordedOnly) {
  ScopedDeviceProfile scope(DeviceProfile{});
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit(3);
  Application::PauseEditor();
  Screen::SetSleepTimeout(kSleepTimeoutNeverSleep);
  // The request is stored with its five values but not carried out, which is why the width below
  // is still 1920.
  Screen::SetResolution(1280, 720, FullScreenMode::Windowed, 60, 1);
  auto& rec = DeviceProfile::Current().record;
  EXPECT_TRUE(Application::QuitRequested());
  EXPECT_EQ(rec.quitExitCode, 3);
  EXPECT_EQ(rec.editorPauses, 1);
  EXPECT_EQ(Screen::sleepTimeout(), kSleepTimeoutNeverSleep);
  EXPECT_EQ(rec.sleepTimeoutWrites, std::vector<int>{kSleepTimeoutNeverSleep});
  ASSERT_EQ(rec.resolutionRequests.size(), 1u);
  EXPECT_EQ(rec.resolutionRequests[0], (ResolutionRequest{1280, 720, FullScreenMode::Windowed, 60, 1}));
  EXPECT_EQ(Screen::width(), 1920);  // the headless screen keeps its size
}

TEST(Application, AdvertisingIdArrivesOnTheMainThreadAfterItsDelay) {
  DeviceProfile p;
  // The 3 is the delay, counted in runs of the main thread queue: two runs deliver nothing and the
  // third calls back.
  p.advertisingId = {"ad-123", true, "", 3};
  ScopedDeviceProfile scope(p);
  // Runs whatever is already queued, so that the runs counted below concern this request.
  MainThreadJobs().RunPending();
  std::vector<std::string> got;
  ASSERT_TRUE(Application::RequestAdvertisingIdentifierAsync(
      [&](const std::string& id, bool tracking, const std::string& error) {
        got.push_back(id + (tracking ? "+" : "-") + error);
      }));
  EXPECT_TRUE(got.empty());  // never inside the call
  MainThreadJobs().RunPending();
  MainThreadJobs().RunPending();
  EXPECT_TRUE(got.empty());
  MainThreadJobs().RunPending();
  EXPECT_EQ(got, std::vector<std::string>{"ad-123+"});
  // One more run shows that the callback is not repeated.
  MainThreadJobs().RunPending();
  EXPECT_EQ(got.size(), 1u);

  DeviceProfile::Current().advertisingIdSupported = false;
  // Where the id is not supported, the call returns false and the callback is dropped, so got
  // keeps its single entry.
  EXPECT_FALSE(Application::RequestAdvertisingIdentifierAsync([&](auto&, bool, auto&) { got.push_back("no"); }));
  MainThreadJobs().RunPending();
  EXPECT_EQ(got.size(), 1u);
}

TEST(DeviceProfile, FromThisMachineFillsIdentityRootsAndInterfaces) {
  // The data folder is worked out from the program path: its directory, then the given name with
  // "_Data" added.
  DeviceProfile p = DeviceProfile::FromThisMachine("/opt/quor/bin/quor", "Quor");
  EXPECT_EQ(p.platform, RuntimePlatform::LinuxEditor);
  EXPECT_FALSE(p.isEditorMode);
  EXPECT_GT(p.processorCount, 0);
  EXPECT_GT(p.systemMemorySizeMB, 0);
  EXPECT_EQ(p.deviceUniqueIdentifier.size(), 16u);
  EXPECT_EQ(p.dataPath, "/opt/quor/bin/Quor_Data");
  EXPECT_EQ(p.streamingAssetsPath, "/opt/quor/bin/Quor_Data/StreamingAssets");
  for (const std::string* root : {&p.persistentDataPath, &p.temporaryCachePath}) {
    ASSERT_FALSE(root->empty());
    // The roots must not end in a slash, so that callers can append "/" and a file name.
    EXPECT_NE(root->back(), '/');
    EXPECT_TRUE(root->ends_with("/Quor")) << *root;
  }
  // The identifier stays the same for another program path, so it does not depend on where the
  // program lies.
  EXPECT_EQ(DeviceProfile::FromThisMachine("x", "Quor").deviceUniqueIdentifier, p.deviceUniqueIdentifier);
  // A machine without a network gives an empty list, and the loop then has nothing to check.
  for (const auto& iface : p.networkInterfaces) {
    EXPECT_TRUE(iface.up) << iface.name;
    EXPECT_NE(iface.type, NetworkInterfaceType::Loopback) << iface.name;
    for (const auto& a : iface.addresses) EXPECT_NE(a.text, "127.0.0.1");
  }
}
