#include "hotupdate/GameVersion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <regex>

#include "core/CoUtil.h"
#include "core/startup/StartupFixture.h"
#include "hotupdate/FileVersionList.h"
#include "hotupdate/VersionUtil.h"
#include "resource/FileUtils.h"
#include "support/LoopbackHttp.h"

namespace Quor::HotUpdate {

// Reaches the private steps the scripts reach by reflection.
class GameVersionAccess {
 public:
  static std::optional<GameVersion::Answer> ReadAnswer(const std::string& rsp) { return GameVersion::ReadAnswer(rsp); }
  static void ClickRetry() { GameVersion::OnRetryClicked(); }
  static int RequestCount() { return GameVersion::_request_count; }
  static platform::Routine Transfer(std::vector<FileVersion> files, std::string dir) {
    return GameVersion::TransferUpdateFiles(nullptr, std::move(files), std::move(dir));
  }
};

}  // namespace Quor::HotUpdate

namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogType;
using Quor::HotUpdate::FileVersion;
using Quor::HotUpdate::GameVersion;
using Quor::HotUpdate::GameVersionAccess;
using Quor::Utils::FileUtils;

// The version gate and the update server of one test. Gate answers are taken
// in order, the last one repeating; status 0 leaves the answer to the body.
class UpdateServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
  };

  UpdateServer() {
    http.server().Post("/gate", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mu_);
      ++gateHits;
      if (onGate_) onGate_();
      Reply r = gate_.empty() ? Reply{500, ""} : gate_.front();
      if (gate_.size() > 1) gate_.erase(gate_.begin());
      res.status = r.status;
      res.set_content(r.body, "application/json");
    });
    http.server().Get(R"(/mirovalt/update/Develop/([^/]+)/(.+))", [this](const httplib::Request& req,
                                                                         httplib::Response& res) {
      std::lock_guard lock(mu_);
      std::string version = req.matches[1], rest = req.matches[2];
      auto& files = versions_[version];
      if (rest == "Bundles/Windows/version_list") {
        std::string list;
        for (const auto& [name, content] : files) list += name + "=" + FileUtils::md5(content) + "=" +
                                                           std::to_string(content.size()) + "\n";
        auto gz = FileUtils::Zip(list);
        res.set_content(std::string(gz.begin(), gz.end()), "application/octet-stream");
        return;
      }
      for (const auto& [name, content] : files) {
        if (rest == name + "." + FileUtils::md5(content)) {
          res.set_content(content, "application/octet-stream");
          return;
        }
      }
      res.status = 404;
    });
    http.Start();
  }

  std::string Base() const { return http.Url(""); }
  std::string Answer(const std::string& version, const std::string& extra = "") const {
    return R"({"code":0,"data":{"hotfixTester":false,"resVersion":")" + version + R"(","hotfixUrl":")" + Base() +
           "\"" + extra + "}}";
  }
  void SetGate(std::vector<Reply> replies) {
    std::lock_guard lock(mu_);
    gate_ = std::move(replies);
  }
  void OnGate(std::function<void()> f) {
    std::lock_guard lock(mu_);
    onGate_ = std::move(f);
  }
  void Offer(const std::string& version, std::map<std::string, std::string> files) {
    std::lock_guard lock(mu_);
    versions_[version] = std::move(files);
  }
  std::vector<testsupport::SeenRequest> Seen(const std::string& method) const {
    std::vector<testsupport::SeenRequest> out;
    for (auto& r : http.Requests())
      if (r.method == method) out.push_back(r);
    return out;
  }

  testsupport::LoopbackHttpServer http;
  std::atomic<int> gateHits{0};  // counted before the answer leaves

 private:
  std::mutex mu_;
  std::vector<Reply> gate_;
  std::function<void()> onGate_;
  std::map<std::string, std::map<std::string, std::string>> versions_;
};

struct AlertRecorder : Quor::HotUpdate::UpdateScreenSink {
  std::vector<std::string> alerts;
  void OnAlert(const std::string&, const std::string& content) override { alerts.push_back(content); }
};

struct GameVersionTest : startup_test::StartupFixture {
  UpdateServer server;
  bool withGate = true;
  LogCapture log;

  fs::path Persistent(const std::string& rel = "") { return dir.path() / "persistent" / rel; }
  std::optional<std::string> Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WritePersistent(const std::string& rel, const std::string& text) { Write("persistent/" + rel, text); }

  void Boot() {
    stage = "Develop";
    editor = false;
    std::string config = R"({"Develop": {"thinkingAppId": "app-dev")";
    if (withGate) config += R"(, "vergate": ")" + server.http.Url("/gate") + "\"";
    config += "}}";
    auto gz = FileUtils::Zip(config);
    Write("StreamingAssets/Bundles/Windows/config.json", std::string(gz.begin(), gz.end()));
    platform::PlayerPrefs::OpenInMemory();
    platform::PlayerPrefs::SetString("openid", "player-openid-0123456789");
    Start();
  }
  bool Until(const std::function<bool()>& done) {
    return testsupport::PumpUntil(done, [this] { rt->Tick(0.02f); });
  }
  bool InGame() { return Lua<int64_t>("bootCount") >= 1; }
  size_t Count(const std::string& event) {
    auto e = TrackedEvents();
    return static_cast<size_t>(std::count(e.begin(), e.end(), event));
  }
  bool ScreenCalled(const std::string& op) {
    const auto& calls = Quor::HotUpdate::HotUpdateLoading::Current().calls;
    return std::find(calls.begin(), calls.end(), op) != calls.end();
  }
  std::string Property(const std::string& event) {
    for (const auto& c : platform::AnalyticsRecorder::Instance().Tracks())
      if (c.event == event) return c.properties;
    return {};
  }
};

TEST_F(GameVersionTest, PostsTheCheckAndKeepsThePlayerIdOutOfTheLog) {
  server.SetGate({{200, server.Answer("1.2.3")}});
  Boot();
  ASSERT_TRUE(Until([&] { return InGame(); }));
  auto posts = server.Seen("POST");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].body, R"({"appStore":"GooglePlay","uniqId":"player-openid-0123456789","appVersion":"1.2.3"})");
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json;charset=utf-8");
  EXPECT_FALSE(log.Contains("player-openid-0123456789"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "url：" + server.http.Url("/gate") + " 上传id："));
  // The answer is logged only redacted.
  EXPECT_FALSE(log.Contains("hotfixTester"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "CheckUpdate err: rsp: "));
  EXPECT_EQ(Property("gt_check_version_complete"), R"({"update_type":"0","total_request_count":)" +
                                                        std::to_string(GameVersionAccess::RequestCount()) + "}");
  auto step = nlohmann::json::parse(Property("gt_check_version_step"));
  EXPECT_TRUE(step["check_version_run_time"].is_number());
  EXPECT_TRUE(step["check_version_request_use_time"].is_number());
  for (const auto& c : platform::AnalyticsRecorder::Instance().Tracks()) EXPECT_EQ(c.appId, "app-dev");
}

TEST_F(GameVersionTest, OutcomesFromOneTwoThree) {
  struct Case {
    std::string version;
    std::string extra;
    bool ios;
    bool game;  // else the store alert
  };
  const Case cases[] = {
      {"1.2.3", "", false, true},
      {"2.0.0", "", false, true},  // another major version needs the store
      {"1.1.9", "", false, true},
      {"1.2.5", R"(,"approve":true)", true, true},  // approved on iOS: no hot update
      {"1.2.3", R"(,"updateUrl":"https://store.example/app")", false, false},
      {"1.0.0", R"(,"updateUrl":"https://store.example/app","approve":true)", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + c.extra);
    server.SetGate({{200, server.Answer(c.version, c.extra)}});
    const int postsBefore = server.gateHits;
    Boot();
    if (c.ios) {
      auto p = platform::DeviceProfile::Current();
      p.platform = platform::RuntimePlatform::IPhonePlayer;
      profile.emplace(p);
    }
    ASSERT_TRUE(Until([&] { return InGame() || ScreenCalled("AlertUpdateApp"); }));
    EXPECT_EQ(InGame(), c.game);
    EXPECT_EQ(Count("gt_force_update"), c.game ? 0u : 1u);
    EXPECT_EQ(Count("gt_hotupdate"), 0u);
    EXPECT_EQ(GameVersion::StoreUrl(), c.game ? "" : "https://store.example/app");
    EXPECT_EQ(GateConfig::Approve, c.game && c.extra.find("approve") != std::string::npos);
    EXPECT_EQ(Quor::HotUpdate::VersionUtil::RemoteVersion->String, c.version);
    if (!c.game) {
      EXPECT_NE(Property("gt_check_version_complete").find(R"("update_type":"1")"), std::string::npos);
      // The alert stays: no second check, no game.
      for (int i = 0; i < 50; ++i) rt->Tick(0.1f);
      EXPECT_FALSE(InGame());
    }
    EXPECT_EQ(server.gateHits - postsBefore, 1);
    TearDown();
    GameVersion::forceupdate_url.clear();
    log.Clear();
  }
}

TEST_F(GameVersionTest, HotUpdateDownloadsTheChangedFilesAndRestartsIntoThem) {
  // On disk: one file already current, one outdated; the package lists a third.
  WritePersistent("Bundles/Windows/same.bundle", "same");
  WritePersistent("Bundles/Windows/old.bundle", "old bytes");
  server.Offer("1.2.5", {{"Bundles/Windows/same.bundle", "same"},
                         {"Bundles/Windows/old.bundle", "new bytes"},
                         {"Bundles/Windows/added.bundle", "added"}});
  server.SetGate({{200, server.Answer("1.2.5")}});
  Boot();
  ASSERT_TRUE(Until([&] { return InGame(); }));
  EXPECT_EQ(Read(Persistent("Bundles/Windows/old.bundle")), "new bytes");
  EXPECT_EQ(Read(Persistent("Bundles/Windows/added.bundle")), "added");
  EXPECT_EQ(Read(Persistent("version.txt")), "1.2.5");
  std::vector<std::string> gets;
  for (const auto& r : server.Seen("GET")) gets.push_back(r.path.substr(r.path.rfind('/') + 1));
  std::sort(gets.begin(), gets.end());
  EXPECT_EQ(gets, (std::vector<std::string>{"added.bundle." + FileUtils::md5("added"),
                                            "old.bundle." + FileUtils::md5("new bytes"), "version_list"}));
  // The restart asks again and the same version needs nothing.
  EXPECT_EQ(server.Seen("POST").size(), 2u);
  EXPECT_EQ(Count("gt_hotupdate"), 1u);
  EXPECT_EQ(Count("gt_finish_hotupdate"), 1u);
  EXPECT_EQ(Count("gt_goto_luagame"), 1u);
  EXPECT_NE(Property("gt_check_version_complete").find(R"("update_type":"2")"), std::string::npos);
  EXPECT_EQ(Quor::Main::Inst()->update_size, static_cast<float>(std::string("new bytesadded").size()));
  EXPECT_EQ(Lua<int64_t>("bootCount"), 1);
}

TEST_F(GameVersionTest, NothingToDownloadStillWritesTheVersionAndRestarts) {
  WritePersistent("Bundles/Windows/same.bundle", "same");
  server.Offer("1.3.0", {{"Bundles/Windows/same.bundle", "same"}});
  server.SetGate({{200, server.Answer("1.3.0")}});
  Boot();
  ASSERT_TRUE(Until([&] { return InGame(); }));
  EXPECT_EQ(Read(Persistent("version.txt")), "1.3.0");
  EXPECT_EQ(server.Seen("GET").size(), 1u);  // the list only
  EXPECT_EQ(server.Seen("POST").size(), 2u);
  EXPECT_EQ(Count("gt_finish_hotupdate"), 1u);
}

TEST_F(GameVersionTest, AnEmptyVersionListIsRetriedAndRecordsNothing) {
  server.Offer("1.2.5", {});
  server.SetGate({{200, server.Answer("1.2.5")}});
  Boot();
  ASSERT_TRUE(Until([&] { return server.Seen("GET").size() >= 3; }));
  EXPECT_EQ(Read(Persistent("version.txt")), "1.2.3");
  EXPECT_EQ(Count("gt_finish_hotupdate"), 0u);
  server.Offer("1.2.5", {{"Bundles/Windows/a.bundle", "a"}});
  ASSERT_TRUE(Until([&] { return InGame(); }));
  EXPECT_EQ(Read(Persistent("version.txt")), "1.2.5");
  EXPECT_EQ(Read(Persistent("Bundles/Windows/a.bundle")), "a");
}

TEST_F(GameVersionTest, PackageChangeDiscardsHotUpdatedFilesBeforeTheRequest) {
  struct Case {
    std::optional<std::string> transferred;  // before the start
    bool discarded;
  };
  const Case cases[] = {{std::nullopt, false}, {"1.0.0", true}, {"1.2.3\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transferred.value_or("(none)"));
    Write("StreamingAssets/version.txt", "1.2.3\n");
    if (c.transferred) WritePersistent("transfered_version.txt", *c.transferred);
    WritePersistent("version.txt", "1.2.9");
    WritePersistent("Bundles/Windows/hot.bundle", "hot");
    WritePersistent("PreHotUpdate/Bundles/Windows/staged.bundle", "staged");
    WritePersistent("CustomData/save", "player data");
    std::optional<std::string> versionAtRequest, transferredAtRequest;
    bool bundlesAtRequest = true;
    server.OnGate([&] {
      versionAtRequest = Read(Persistent("version.txt"));
      transferredAtRequest = Read(Persistent("transfered_version.txt"));
      bundlesAtRequest = fs::exists(Persistent("Bundles"));
    });
    server.SetGate({{200, server.Answer("1.2.3")}});
    Boot();
    ASSERT_TRUE(Until([&] { return InGame(); }));
    EXPECT_EQ(transferredAtRequest, c.transferred && !c.discarded ? *c.transferred : "1.2.3");
    // Only a fresh or replaced package rewrites the installed version.
    EXPECT_EQ(versionAtRequest, c.transferred && !c.discarded ? "1.2.9" : "1.2.3\n");
    EXPECT_EQ(bundlesAtRequest, !c.discarded);
    EXPECT_EQ(fs::exists(Persistent("PreHotUpdate")), !c.discarded);
    EXPECT_EQ(Read(Persistent("CustomData/save")), "player data");
    TearDown();
    fs::remove_all(Persistent());
    server.OnGate(nullptr);
  }
}

TEST_F(GameVersionTest, FourFailedChecksOpenTheRetryAlertAndItsButtonStartsANewSeries) {
  server.SetGate({{500, "oops"},
                  {200, "not json"},
                  {200, R"({"code":3,"data":{}})"},
                  {200, R"({"code":0,"data":{"hotfixTester":false,"resVersion":"1.2.5"}})"},
                  {503, ""}});
  Boot();
  auto screen = std::make_shared<AlertRecorder>();
  Quor::HotUpdate::HotUpdateLoading::SetSink(screen);
  // A request is noticed no later than the frame that reads its answer,
  // the frame the retry wait starts in.
  std::vector<float> postTimes;
  auto frame = [&] {
    rt->Tick(0.02f);
    while (static_cast<int>(postTimes.size()) < server.gateHits) postTimes.push_back(platform::Time::time());
  };
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !screen->alerts.empty(); }, frame));
  for (int i = 0; i < 100; ++i) frame();  // nothing more until the button
  ASSERT_EQ(postTimes.size(), 4u);
  for (size_t i = 1; i < postTimes.size(); ++i) EXPECT_GE(postTimes[i] - postTimes[i - 1], 0.49f) << i;
  EXPECT_EQ(Count("gt_check_version_step"), 4u);
  EXPECT_EQ(Count("gt_check_version_openretryUI"), 1u);
  // The last failure's error is the alert's text (no locale loaded here).
  EXPECT_EQ(screen->alerts, std::vector<std::string>{"CheckUpdate rsp error"});
  EXPECT_TRUE(log.Contains(LogType::Warning, "CheckUpdate rsp error"));

  GameVersionAccess::ClickRetry();
  ASSERT_TRUE(testsupport::PumpUntil([&] { return screen->alerts.size() == 2; }, frame));
  EXPECT_EQ(server.Seen("POST").size(), 8u);
  EXPECT_EQ(Count("gt_check_version_userclickretry"), 1u);
  EXPECT_EQ(Count("gt_check_version_openretryUI"), 2u);
  ASSERT_EQ(screen->alerts.size(), 2u);
  EXPECT_NE(screen->alerts[1].find("http error: 503"), std::string::npos) << screen->alerts[1];

  server.SetGate({{200, server.Answer("1.2.3")}});
  GameVersionAccess::ClickRetry();
  ASSERT_TRUE(Until([&] { return InGame(); }));
  EXPECT_EQ(server.Seen("POST").size(), 9u);
}

TEST_F(GameVersionTest, MissingGateAddressIsAFailedCheck) {
  withGate = false;
  Boot();
  ASSERT_TRUE(Until([&] { return ScreenCalled("AlertRetry"); }));
  EXPECT_TRUE(server.http.Requests().empty());
  EXPECT_EQ(Count("gt_check_version_step"), 4u);
  EXPECT_TRUE(log.Contains(LogType::Warning, "invalid url"));
  EXPECT_FALSE(InGame());
}

TEST(GameVersionAnswer, ReadsOnlyWellFormedAnswers) {
  const std::string ok = R"("hotfixTester":true,"resVersion":"1.2.5","hotfixUrl":"http://h")";
  struct Case {
    std::string rsp;
    bool readable;
  };
  const Case cases[] = {
      {R"({"code":0,"data":{)" + ok + "}}", true},
      {R"({"code":0,"data":{)" + ok + R"(,"extra":[1],"approve":false}})", true},
      {R"({"code":0,"extra":1,"data":{)" + ok + R"(,"updateUrl":"market://x"}})", true},
      {"", false},
      {"not json", false},
      {"[1,2]", false},
      {R"({"data":{)" + ok + "}}", false},                         // no code
      {R"({"code":"0","data":{)" + ok + "}}", false},              // code as text
      {R"({"code":0.0,"data":{)" + ok + "}}", false},              // code not an integer
      {R"({"code":1,"data":{)" + ok + "}}", false},
      {R"({"code":0})", false},
      {R"({"code":0,"data":"x"})", false},
      {R"({"code":0,"data":{"resVersion":"1.2.5","hotfixUrl":"http://h"}})", false},
      {R"({"code":0,"data":{"hotfixTester":1,"resVersion":"1.2.5","hotfixUrl":"http://h"}})", false},
      {R"({"code":0,"data":{"hotfixTester":true,"resVersion":"1.2","hotfixUrl":"http://h"}})", false},
      {R"({"code":0,"data":{"hotfixTester":true,"resVersion":"1.2.3./../x","hotfixUrl":"http://h"}})", false},
      {R"({"code":0,"data":{"hotfixTester":true,"resVersion":125,"hotfixUrl":"http://h"}})", false},
      {R"({"code":0,"data":{"hotfixTester":true,"resVersion":"1.2.5"}})", false},
      {R"({"code":0,"data":{)" + ok + R"(,"updateUrl":7}})", false},
      {R"({"code":0,"data":{)" + ok + R"(,"approve":"yes"}})", false},
  };
  for (const Case& c : cases) {
    auto a = GameVersionAccess::ReadAnswer(c.rsp);
    EXPECT_EQ(a.has_value(), c.readable) << c.rsp;
  }
  auto a = GameVersionAccess::ReadAnswer(R"({"code":0,"data":{)" + ok + R"(,"updateUrl":"market://x"}})");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->hotfixTester);
  EXPECT_EQ(a->resVersion, "1.2.5");
  EXPECT_EQ(a->hotfixUrl, "http://h");
  EXPECT_EQ(a->updateUrl, "market://x");
  EXPECT_FALSE(a->approve);
}

TEST_F(GameVersionTest, UrlsFollowTheGateAnswer) {
  server.SetGate({{200, server.Answer("1.2.3")}});
  Boot();
  ASSERT_TRUE(Until([&] { return InGame(); }));
  using Quor::HotUpdate::VersionUtil;
  ASSERT_TRUE(VersionUtil::VersionListUrl);
  EXPECT_EQ(VersionUtil::VersionHost(), server.Base() + "/mirovalt/update/Develop");
  EXPECT_EQ(VersionUtil::VersionHostUrl("1.2.4"), server.Base() + "/mirovalt/update/Develop/1.2.4");
  EXPECT_EQ(VersionUtil::VersionListUrl("1.2.4"),
            server.Base() + "/mirovalt/update/Develop/1.2.4/Bundles/Windows/version_list");
  // The scripts reach the same operations and fields.
  auto env = Env();
  ASSERT_TRUE(env);
  env->DoString(R"(
    local G = CS.Quor.HotUpdate.GameVersion
    host = G.VersionHost()
    white = G.IsWhiteDevice
    hot = CS.Quor.HotUpdate.UpdateType.HotUpdate
    G.SetLocalVersion("9.9.9")
  )");
  EXPECT_EQ(Lua<std::string>("host"), VersionUtil::VersionHost());
  EXPECT_EQ(Lua<bool>("white"), false);
  EXPECT_EQ(Lua<int64_t>("hot"), 2);
  EXPECT_EQ(Read(Persistent("version.txt")), "9.9.9");
}

TEST_F(GameVersionTest, TransferMovesStagedFilesOnlyFromAFolderInsideTheRoot) {
  struct Case {
    std::string dir;
    bool corrupt;  // the staged copy does not match its MD5
    bool moved;
  };
  const Case cases[] = {{"PreHotUpdate", false, true}, {"PreHotUpdate", true, false}, {"", false, false},
                        {"..", false, false},          {"../persistent", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir + (c.corrupt ? " corrupt" : ""));
    server.SetGate({{200, server.Answer("1.2.3")}});
    std::vector<FileVersion> files;
    for (int i = 0; i < 12; ++i) {
      std::string name = "Bundles/Windows/f" + std::to_string(i) + ".bundle";
      std::string content = "v2 of " + std::to_string(i);
      WritePersistent("PreHotUpdate/" + name, c.corrupt && i == 5 ? "broken" : content);
      WritePersistent(name, "v1");
      files.push_back({name, "", FileUtils::md5(content), static_cast<std::int64_t>(content.size()), 0});
    }
    // A file the root form of "" or ".." would pick up or delete.
    WritePersistent("CustomData/save", "player data");
    Write("outside.txt", "outside");
    Boot();
    ASSERT_TRUE(Until([&] { return InGame(); }));
    size_t posts = server.Seen("POST").size();
    Quor::HotUpdate::VersionUtil::RemoteVersion = std::make_shared<Quor::HotUpdate::Version>("1.4.0");
    Quor::CoUtil::StartCoroutine(GameVersionAccess::Transfer(files, c.dir));
    // Either way the host restarts and checks again.
    ASSERT_TRUE(Until([&] { return server.Seen("POST").size() > posts && Count("gt_goto_luagame") == 2; }));
    EXPECT_EQ(Read(Persistent(files[0].Name)), c.moved || c.corrupt ? "v2 of 0" : "v1");
    EXPECT_EQ(Read(Persistent(files[11].Name)), c.moved ? "v2 of 11" : "v1");
    EXPECT_EQ(fs::exists(Persistent("PreHotUpdate")), !c.moved);
    EXPECT_EQ(Read(Persistent("version.txt")), c.moved ? "1.4.0" : "1.2.3");
    EXPECT_EQ(log.Contains(LogType::Error, "transfer files failed filename: "), !c.moved);
    EXPECT_EQ(Read(Persistent("CustomData/save")), "player data");
    EXPECT_EQ(Read(dir.path() / "outside.txt"), "outside");
    EXPECT_EQ(Read(dir.path() / files[0].Name), std::nullopt);
    TearDown();
    fs::remove_all(Persistent());
    log.Clear();
  }
}

}  // namespace
