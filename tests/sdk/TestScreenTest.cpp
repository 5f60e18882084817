// The SDK test screen on a fake 1080x1920 phone: the button grid, what each
// button calls, the answer lines and the screenshot it saves and uploads.
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/GameObject.h"
#include "platform/Redact.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "sdk/DorvishMobileManger.h"
#include "sdk/DorvishMobileServicesAndroid.h"
#include "sdk/Ptest.h"
#include "sdk/ScroolTest.h"
#include "SdkFixture.h"

using namespace sdktest;
using platform::GameObject;

namespace {
std::uint32_t Be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Png {
  std::uint32_t width = 0, height = 0;
  int depth = 0, colour = 0;
  std::vector<std::uint8_t> scanlines;  // inflated, filter byte first
};

// Reads the PNG the way a viewer would: signature, chunks with their CRCs,
// IHDR, the inflated image data.
Png Decode(const std::vector<std::uint8_t>& b) {
  static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Png png;
  EXPECT_GE(b.size(), 8u);
  EXPECT_EQ(std::memcmp(b.data(), sig, 8), 0);
  std::vector<std::uint8_t> idat;
  bool ended = false;
  for (std::size_t at = 8; at + 12 <= b.size() && !ended;) {
    std::uint32_t len = Be32(b, at);
    std::string type(b.begin() + static_cast<std::ptrdiff_t>(at + 4), b.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::uint8_t* data = b.data() + at + 8;
    uLong crc = crc32(crc32(0L, Z_NULL, 0), b.data() + at + 4, len + 4);
    EXPECT_EQ(crc, Be32(b, at + 8 + len)) << type;
    if (type == "IHDR") {
      png.width = Be32(b, at + 8);
      png.height = Be32(b, at + 12);
      png.depth = data[8];
      png.colour = data[9];
    } else if (type == "IDAT") {
      idat.insert(idat.end(), data, data + len);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + len;
  }
  EXPECT_TRUE(ended);
  uLongf size = static_cast<uLongf>(png.height) * (png.width * 3 + 1);
  png.scanlines.resize(size);
  EXPECT_EQ(uncompress(png.scanlines.data(), &size, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
  EXPECT_EQ(size, png.scanlines.size());
  return png;
}
}  // namespace

class TestScreenTest : public SdkFixture {
 protected:
  TestScreenTest() {
    auto& p = platform::DeviceProfile::Current();
    p.screen.width = 1080;
    p.screen.height = 1920;
    p.screen.currentResolution = {1080, 1920, 60, 1};
    p.screen.dpi = 420;
    p.persistentDataPath = (dir / "persistent").string();
    p.productName = "QuorTest";
    // A small, odd screen pattern would do; the full screen is read.
    DorvishMobileServicesAndroid::ResetForTests();

    auto canvas = GameObject::CreateWithRectTransform("Canvas");
    view = GameObject::CreateWithRectTransform("ScrollView", canvas->transform());
    view->AddComponent<platform::ScrollRect>();
    content = GameObject::CreateWithRectTransform("Content", view->transform());
    std::dynamic_pointer_cast<platform::RectTransform>(content->transform())->SetSizeDelta({1060, 2000});
    content->AddComponent<platform::GridLayoutGroup>();
    auto tmpl = GameObject::CreateWithRectTransform("Button", canvas->transform());
    tmpl->AddComponent<platform::Button>();
    GameObject::CreateWithRectTransform("Text", tmpl->transform())->AddComponent<platform::Text>();

    auto gridGo = GameObject::Create("Grid");
    grid = gridGo->AddComponent<ScroolTest>();
    grid->btnObj = tmpl;
    grid->parentTrans = content->transform();
    grid->scrollViewObj = view;
    screen = GameObject::Create("Ptest")->AddComponent<Ptest>();
    Frames(1);
  }
  ~TestScreenTest() override { DorvishMobileServicesAndroid::ResetForTests(); }

  std::shared_ptr<GameObject> ButtonOf(const std::string& caption) {
    auto t = content->transform();
    for (int i = 0; i < t->childCount(); ++i) {
      auto go = t->GetChild(i)->gameObject();
      auto text = go->transform()->GetChild(0)->gameObject()->GetComponent<platform::Text>();
      if (text && text->text() == caption) return go;
    }
    return nullptr;
  }
  void Click(const std::string& caption) {
    auto b = ButtonOf(caption);
    ASSERT_TRUE(b) << caption;
    b->GetComponent<platform::Button>()->Press();
  }

  std::shared_ptr<GameObject> view, content;
  std::shared_ptr<ScroolTest> grid;
  std::shared_ptr<Ptest> screen;
};

TEST_F(TestScreenTest, TheGridFitsTheScreenWithOneButtonPerCaptionInOrder) {
  auto rect = std::dynamic_pointer_cast<platform::RectTransform>(view->transform());
  EXPECT_EQ(rect->position(), platform::Vector3(540, 640, 0));
  EXPECT_EQ(rect->sizeDelta(), platform::Vector2(1060, 960));
  auto cells = content->GetComponent<platform::GridLayoutGroup>();
  EXPECT_EQ(cells->cellSize(), platform::Vector2(525, 100));
  EXPECT_EQ(cells->ColumnCount(), 2);
  auto t = content->transform();
  ASSERT_EQ(t->childCount(), 34);
  ASSERT_EQ(Ptest::Captions().size(), 34u);
  for (int i = 0; i < 34; ++i) {
    auto text = t->GetChild(i)->GetChild(0)->gameObject()->GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), Ptest::Captions()[static_cast<std::size_t>(i)]) << i;
  }
  // Two columns of 525 x 100 cells from the top-left corner.
  auto third = std::dynamic_pointer_cast<platform::RectTransform>(t->GetChild(3));
  EXPECT_EQ(third->anchoredPosition(), platform::Vector2(787.5f, -150));
  EXPECT_EQ(third->sizeDelta(), platform::Vector2(525, 100));
  // A click raises (index, caption).
  std::vector<std::string> got;
  grid->ButtonBeClickEvent.Add([&](int i, const std::string& c) { got.push_back(std::to_string(i) + ":" + c); });
  Click("Heartbeat");
  EXPECT_EQ(got, std::vector<std::string>{"17:Heartbeat"});
  // The start logged the screen and asked for the test products and the ad id.
  EXPECT_TRUE(log.Contains("当前屏幕分辨率:1080 x 1920"));
  EXPECT_TRUE(log.Contains("ScrollView大小为:"));
  auto calls = JavaCalls();
  auto has = [&](const std::string& part) {
    for (const auto& c : calls)
      if (c.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has(R"(querySkuDetail(object activity, String "["test.product.1","test.product.2","test.product.3"]"))"));
  EXPECT_TRUE(has("getADID(object activity)"));
}

TEST_F(TestScreenTest, EachButtonMakesItsCall) {
  const std::string api = "static com.kavrel.api.ApiManager.";
  struct Row {
    std::string caption;
    std::vector<std::string> calls;  // fragments of the Java calls, in order
  };
  const std::vector<Row> rows = {
      {"Load rewarded video", {"KavrelAdManager.loadRewardedVideoAd()"}},
      {"Show rewarded video", {"KavrelAdManager.hasRewardedVideo()", "KavrelAdManager.showRewardedVideoAd()"}},
      {"Load banner", {"loadAndShowBannerAd(int 5, int 50)"}},
      {"Internal pay", {}},
      {"Feedback", {R"(showFeedBackHtml(object activity, String "null"))"}},
      {"Game login", {"GoogleGameManager.getInstance()", "loginGame(object activity)"}},
      {"Heartbeat", {api + "userHeartbeat()"}},
      {"Pay app version", {api + R"(channelPayGetAppVersion(String "1"))"}},
      {"Redeem code consume", {api + R"(dedeemConsume(String "TESTCODE0001", null))"}},
      {"Activities", {api + "getActivitiesWithChannel(", api + "gameAnoncementsWithChannel("}},
      {"Upload game", {"saveGame(object activity, String \"testsave1\"", "saveGame(object activity, String \"testsave2\"",
                       "saveGame(object activity, String \"testsave3\""}},
      {"Server info", {api + "Serverinfo()"}},
  };
  for (const auto& row : rows) {
    fake->ClearCalls();
    log.Clear();
    Click(row.caption);
    auto calls = JavaCalls();
    std::string all;
    for (const auto& c : calls) all += c + "\n";
    ASSERT_EQ(calls.size(), row.calls.size()) << row.caption << "\n" << all;
    for (std::size_t i = 0; i < calls.size(); ++i)
      EXPECT_NE(calls[i].find(row.calls[i]), std::string::npos) << row.caption << ": " << calls[i];
    auto lines = log.Texts(platform::LogType::Log);
    ASSERT_FALSE(lines.empty()) << row.caption;
    EXPECT_EQ(lines.front(), "ButtonBeClickEvent--" + row.caption);
    if (row.caption == "Show rewarded video") {
      EXPECT_TRUE(log.Contains("hasvideo--False"));
    }
  }
  // A caption that matches no button only writes its line.
  fake->ClearCalls();
  log.Clear();
  screen->ButtonBeClickEvent(99, "No such button");
  EXPECT_TRUE(JavaCalls().empty());
  EXPECT_EQ(log.Texts(platform::LogType::Log), std::vector<std::string>{"ButtonBeClickEvent--No such button"});
}

TEST_F(TestScreenTest, AnswersAreLoggedAndSignInDataOnlyRedacted) {
  fake->OnInstance(DorvishJava::kAdManager, "hasRewardedVideo", {platform::JavaType::String},
                   [](const platform::JavaObject&, const std::vector<platform::JavaValue>&) {
                     return platform::JavaValue::Boolean(true);
                   });
  const std::string token = "player-token-SECRET-0123456789";
  fake->Post("DorvishMobile", "hasRewardedVideo", std::string(R"({"v1":"1"})"));
  fake->Post("DorvishMobile", "loginDidComplete", token);
  fake->Post("DorvishMobileServices", "UserLogin", token);
  fake->Post("DorvishMobileServices", "Serverinfo", std::string("srv-1"));
  log.Clear();
  Frames(1);
  auto lines = log.Texts(platform::LogType::Log);
  auto at = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) - lines.begin(); };
  EXPECT_LT(at("v1的值1"), at("v1---True"));
  EXPECT_LT(at("v1---True"), static_cast<long>(lines.size()));
  EXPECT_TRUE(log.Contains("登录的回调--" + platform::Redact(token)));
  EXPECT_TRUE(log.Contains("UserLoginResponsesEvent--" + platform::Redact(token)));
  EXPECT_TRUE(log.Contains("ServerinfoEvent--srv-1"));
  EXPECT_FALSE(log.Contains(token));
}

TEST_F(TestScreenTest, TheScreenshotIsSavedAsPngAndUploaded) {
  fake->ClearCalls();
  Click("Share image");
  EXPECT_TRUE(JavaCalls().empty());  // at the end of the frame, not in the click
  Frames(1);
  const auto file = dir / "persistent" / "IMG" / "QuorTest_1111.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  auto calls = JavaCalls();
  ASSERT_EQ(calls.size(), 2u) << calls[0];
  EXPECT_NE(calls[1].find("uploadPhoto(object activity, String \"" + file.string() + "\")"), std::string::npos) << calls[1];

  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Png png = Decode(bytes);
  ASSERT_EQ(png.width, 1080u);
  ASSERT_EQ(png.height, 1920u);
  EXPECT_EQ(png.depth, 8);
  EXPECT_EQ(png.colour, 2);
  const auto& pattern = platform::DeviceProfile::Current().screen.pixels;
  const std::size_t stride = 1080 * 3 + 1;
  int wrong = 0;
  for (std::uint32_t row = 0; row < png.height; ++row) {
    const std::uint8_t* line = &png.scanlines[row * stride];
    if (line[0] != 0) ++wrong;
    const int y = static_cast<int>(png.height - 1 - row);  // the top row comes first
    for (int x = 0; x < 1080; ++x) {
      auto c = pattern(x, y);
      if (line[1 + x * 3] != c.r || line[2 + x * 3] != c.g || line[3 + x * 3] != c.b) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(TestScreenTest, AScreenshotThatCannotBeWrittenPassesNoPathOn) {
  // The persistent folder is a file: IMG cannot be made.
  std::ofstream(dir / "persistent") << "x";
  fake->ClearCalls();
  Click("Share image");
  Frames(1);
  EXPECT_TRUE(JavaCalls().empty());
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "screenshot could not be written"));
}
