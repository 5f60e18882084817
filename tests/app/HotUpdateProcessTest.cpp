// The update road as a process: a package built by `quor-bundle` at 1.0.0,
// a loopback update server offering 1.0.1, and `quor run` in device mode.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "resource/FileUtils.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  ::pclose(p);
  return out;
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The gate and the file server over plain sockets (this executable has no
// HTTP server library): one request per connection, answered and closed.
class UpdateServer {
 public:
  explicit UpdateServer(fs::path root) : root_(std::move(root)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    ::listen(fd_, 16);
    thread_ = std::thread([this] { Serve(); });
  }
  ~UpdateServer() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<std::string> Seen() {
    std::lock_guard lock(mu_);
    return seen_;
  }
  // The n-th file download from now (0-based) sends `bytes` of its body;
  // with `hold` it then waits (the test kills the client), else it closes.
  void Interrupt(int n, size_t bytes, bool hold) {
    std::lock_guard lock(mu_);
    interruptAt_ = fileGets_ + n;
    interruptBytes_ = bytes;
    hold_ = hold;
    held_ = false;
  }
  bool Held() {
    std::lock_guard lock(mu_);
    return held_;
  }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      Handle(c);
      ::close(c);
    }
  }
  void Handle(int c) {
    std::string in;
    char buf[4096];
    size_t headerEnd;
    while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      in.append(buf, static_cast<size_t>(n));
    }
    std::string method = in.substr(0, in.find(' '));
    std::string path = in.substr(method.size() + 1, in.find(' ', method.size() + 1) - method.size() - 1);
    size_t length = 0;
    if (auto at = in.find("Content-Length: "); at != std::string::npos && at < headerEnd)
      length = std::stoul(in.substr(at + 16));
    while (in.size() < headerEnd + 4 + length) {
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return;
      in.append(buf, static_cast<size_t>(n));
    }
    bool interrupt = false;
    size_t keep = 0;
    bool hold = false;
    {
      std::lock_guard lock(mu_);
      seen_.push_back(method + " " + path);
      if (method == "GET" && !path.ends_with("version_list")) {
        interrupt = fileGets_ == interruptAt_;
        keep = interruptBytes_;
        hold = hold_;
        ++fileGets_;
      }
    }
    int status = 200;
    std::string body;
    const std::string prefix = "/mirovalt/update/Develop/" + version_ + "/";
    if (method == "POST" && path == "/gate") {
      body = R"({"code":0,"data":{"hotfixTester":false,"resVersion":")" + Offered() + R"(","hotfixUrl":")" + Base() +
             R"("}})";
    } else if (method == "GET" && path.rfind(prefix, 0) == 0) {
      std::string name = path.substr(prefix.size());
      if (!name.ends_with("version_list")) name = name.substr(0, name.rfind('.'));  // drop ".<md5>"
      if (fs::is_regular_file(root_ / name)) body = Read(root_ / name);
      else status = 404;
    } else {
      status = 404;
    }
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") +
                       "\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    std::string out = head + (interrupt ? body.substr(0, std::min(keep, body.size() - 1)) : body);
    for (size_t sent = 0; sent < out.size();) {
      ssize_t n = ::send(c, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
    if (interrupt && hold) {
      {
        std::lock_guard lock(mu_);
        held_ = true;
      }
      while (!stop_ && Held()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

 public:
  // The version the gate answers with (the served files stay 1.0.1's).
  void Offer(std::string version) {
    std::lock_guard lock(mu_);
    offered_ = std::move(version);
  }
  std::string Offered() {
    std::lock_guard lock(mu_);
    return offered_.empty() ? version_ : offered_;
  }
  void Release() {
    std::lock_guard lock(mu_);
    held_ = false;
  }

 private:

  fs::path root_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mu_;
  std::vector<std::string> seen_;
  std::string version_ = "1.0.1";
  std::string offered_;
  int fileGets_ = 0;
  int interruptAt_ = -1;
  size_t interruptBytes_ = 0;
  bool hold_ = false;
  bool held_ = false;
};

// name -> md5 of a built package's version list.
std::map<std::string, std::string> ListOf(const fs::path& out) {
  std::string gz = Read(out / "Bundles/Windows/version_list");
  std::string text = Quor::Utils::FileUtils::Unzip(
      std::span(reinterpret_cast<const std::uint8_t*>(gz.data()), gz.size()));
  std::map<std::string, std::string> entries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    auto a = line.find('='), b = line.find('=', a + 1);
    if (a != std::string::npos && b != std::string::npos) entries[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
  }
  return entries;
}

// Runs quor in the background until `stop` holds (or it ends), then kills it.
void RunAndKill(const std::string& binary, const std::vector<std::string>& args, const fs::path& log,
                const std::function<bool()>& stop) {
  pid_t pid = ::fork();
  if (pid == 0) {
    FILE* f = std::freopen(log.c_str(), "w", stdout);
    (void)f;
    ::dup2(STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(binary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  for (int i = 0; i < 60000; ++i) {  // a bound for a broken run, not a time check
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    if (stop()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// A package at 1.0.0 in game/StreamingAssets and 1.0.1 on the server: the
// scripts and twenty data bundles change between them.
struct UpdateScenario {
  platform::testing::TempFolder work;
  UpdateServer server{work.path() / "server"};
  fs::path bundler = fs::path(QUOR_BINARY).parent_path().parent_path() / "tools" / "quor-bundle";
  fs::path persistent = work.path() / "persistent";
  std::string bootstrap100;  // the packaged game's entry module, when not the default

  ::testing::AssertionResult Build() {
    if (!fs::exists(bundler)) return ::testing::AssertionFailure() << "build the quor-bundle target first";
    Write(work.path() / "config.json",
          R"({"Develop": {"thinkingAppId": "e2e", "vergate": ")" + server.Base() + R"(/gate"}})");
    for (std::string v : {"1.0.0", "1.0.1"}) {
      const fs::path proj = work.path() / ("project-" + v);
      Write(proj / "Assets/BundleResources/ConfigBundle/bundle.txt", R"([
        {"DirPath": "Assets/BundleResources/Config", "Strategy": 1, "UsedMD5": true},
        {"DirPath": "Assets/BundleResources/Data", "Strategy": 2, "UsedMD5": true},
        {"DirPath": "Assets/BundleResources/i18n", "Strategy": 2, "UsedMD5": true},
        {"DirPath": "Assets/BundleResources/Fonts", "Strategy": 2, "UsedMD5": true}])");
      Write(proj / "Assets/BundleResources/Config/greeting.txt", "hello");
      for (int i = 0; i < 20; ++i)
        Write(proj / ("Assets/BundleResources/Data/d" + std::to_string(i) + ".txt"),
              "data " + std::to_string(i) + " of " + v + std::string(3000, 'x'));
      Write(proj / "Assets/BundleResources/i18n/en.json", R"({"loading": "Loading", "hot_update1": "failed: {0}"})");
      Write(proj / "Assets/BundleResources/Fonts/fEN/PassionOne-Regular.ttf", "font");
      Write(proj / "lua/Bootstrap.lua", v == "1.0.0" && !bootstrap100.empty()
                                            ? bootstrap100
                                            : "print('game version " + v + "')\nCS.Engine.Application.Quit()\n");
      fs::path out = v == "1.0.0" ? work.path() / "game/StreamingAssets" : work.path() / "server";
      std::string log = RunCommand(bundler.string() + " --project " + proj.string() + " --out " + out.string() +
                                   " --lua " + (proj / "lua").string() + " --version " + v +
                                   " --stage Develop --config " + (work.path() / "config.json").string());
      if (!fs::exists(out / "Bundles/Windows/version_list")) return ::testing::AssertionFailure() << log;
    }
    Write(work.path() / "game/Resources/Setting/EngineSetting.json",
          R"({"usedAssetBundle": true, "openGameUpdate": true})");
    fs::create_directories(persistent);
    return ::testing::AssertionSuccess();
  }
  std::vector<std::string> Args() const {
    return {"run", (work.path() / "game").string(), "--mode", "device", "--persistent", persistent.string()};
  }
  std::string RunQuor() const {
    std::string cmd = "timeout 120 " + std::string(QUOR_BINARY);
    for (const auto& a : Args()) cmd += " " + a;
    return RunCommand(cmd);
  }
  // name -> md5 of the files that differ between the versions.
  std::map<std::string, std::string> Changed() {
    auto oldList = ListOf(work.path() / "game/StreamingAssets");
    std::map<std::string, std::string> out;
    for (const auto& [name, md5] : ListOf(work.path() / "server"))
      if (oldList[name] != md5) out[name] = md5;
    return out;
  }
  // Every file of the new version is in place, as the list says.
  bool CompleteNewVersion() {
    for (const auto& [name, md5] : Changed())
      if (!fs::exists(persistent / name) || Quor::Utils::FileUtils::md5file((persistent / name).string()) != md5)
        return false;
    return true;
  }
};

}  // namespace

TEST(HotUpdateProcess, DeviceRunDownloadsTheNewVersionRestartsIntoItAndThenFindsNothing) {
  UpdateScenario s;
  ASSERT_TRUE(s.Build());
  auto changed = s.Changed();
  ASSERT_GT(changed.size(), 20u);  // the scripts' bundle and the data
  std::vector<std::string> expected = {"POST /gate", "GET /mirovalt/update/Develop/1.0.1/Bundles/Windows/version_list"};
  for (const auto& [name, md5] : changed) expected.push_back("GET /mirovalt/update/Develop/1.0.1/" + name + "." + md5);
  expected.push_back("POST /gate");

  std::string first = s.RunQuor();
  EXPECT_NE(first.find("game version 1.0.1"), std::string::npos) << first;
  EXPECT_EQ(first.find("game version 1.0.0"), std::string::npos) << first;
  EXPECT_NE(first.find("----ts Main FinishHotUpdate:"), std::string::npos) << first;
  EXPECT_EQ(Read(s.persistent / "version.txt"), "1.0.1");
  EXPECT_EQ(Read(s.persistent / "transfered_version.txt"), "1.0.0");
  EXPECT_TRUE(s.CompleteNewVersion());
  auto seen = s.server.Seen();
  ASSERT_EQ(seen.size(), expected.size());
  std::sort(seen.begin() + 2, seen.end() - 1);  // parallel downloads arrive in any order
  EXPECT_EQ(seen, expected);

  std::string second = s.RunQuor();
  EXPECT_NE(second.find("game version 1.0.1"), std::string::npos) << second;
  EXPECT_NE(second.find("不需要更新"), std::string::npos) << second;
  EXPECT_EQ(second.find("----ts Main FinishHotUpdate:"), std::string::npos) << second;
  auto after = s.server.Seen();
  ASSERT_EQ(after.size(), seen.size() + 1);
  EXPECT_EQ(after.back(), "POST /gate");
}

TEST(HotUpdateProcess, AnInterruptedUpdateNeverRunsAMixAndCompletesOnTheNextRun) {
  UpdateScenario s;
  ASSERT_TRUE(s.Build());
  const int changed = static_cast<int>(s.Changed().size());

  // A connection cut in the middle of a file: the next pass fetches it again.
  s.server.Interrupt(3, 1500, false);
  std::string cut = s.RunQuor();
  EXPECT_NE(cut.find("game version 1.0.1"), std::string::npos) << cut;
  EXPECT_TRUE(s.CompleteNewVersion());
  int fileGets = 0;
  for (const auto& r : s.server.Seen())
    if (r.starts_with("GET ") && !r.ends_with("version_list")) ++fileGets;
  EXPECT_EQ(fileGets, changed + 1);

  std::mt19937 seeds(13);
  for (int seed = 0; seed < 20; ++seed) {
    const int file = static_cast<int>(seeds() % changed);
    const size_t bytes = seeds() % 3000;
    SCOPED_TRACE("file " + std::to_string(file) + " after " + std::to_string(bytes) + " bytes");
    fs::remove_all(s.persistent);
    fs::create_directories(s.persistent);
    s.server.Interrupt(file, bytes, true);
    RunAndKill(QUOR_BINARY, s.Args(), s.work.path() / "killed.log", [&] { return s.server.Held(); });
    s.server.Release();
    std::string killed = Read(s.work.path() / "killed.log");
    EXPECT_EQ(killed.find("game version"), std::string::npos) << killed;
    // The installed version still names the old files.
    EXPECT_EQ(Read(s.persistent / "version.txt"), "1.0.0");

    std::string next = s.RunQuor();
    EXPECT_NE(next.find("game version 1.0.1"), std::string::npos) << next;
    EXPECT_EQ(next.find("game version 1.0.0"), std::string::npos) << next;
    EXPECT_TRUE(s.CompleteNewVersion());
    EXPECT_EQ(Read(s.persistent / "version.txt"), "1.0.1");
  }
}

// A game that stays on its version while it stages the next one: the gate
// offers the installed version, and the scripts plan the newer version's
// list into "PreHotUpdate" and download it there through the downloader.
TEST(HotUpdateProcess, AScriptStagesTheNextVersionWhileTheInstalledOneRuns) {
  UpdateScenario s;
  s.bootstrap100 = R"(
    local HU = CS.Quor.HotUpdate
    print("stage: running " .. HU.VersionUtil.LocalVersion.String .. ", need update " ..
          tostring(HU.Version.NeedUpdate(HU.VersionUtil.LocalVersion, HU.Version("1.0.1"))))
    CS.Quor.CoUtil.StartCoroutine(require("util").routine(function()
      local list = HU.FileVersionList("1.0.1", HU.Version.PreHotUpdateDir, false)
      coroutine.yield(list:Prepare())
      local d = HU.Downloader(5, list.NeedDownloadFiles, nil, HU.Version.PreHotUpdateDir)
      coroutine.yield(d:Run(false))
      print("stage: staged " .. d.FinishedCount .. " of " .. #list.NeedDownloadFiles)
      CS.Engine.Application.Quit()
    end))
  )";
  ASSERT_TRUE(s.Build());
  s.server.Offer("1.0.0");
  auto changed = s.Changed();
  std::string out = s.RunQuor();
  EXPECT_NE(out.find("stage: running 1.0.0, need update true"), std::string::npos) << out;
  EXPECT_NE(out.find("stage: staged " + std::to_string(changed.size()) + " of " + std::to_string(changed.size())),
            std::string::npos)
      << out;
  EXPECT_EQ(Read(s.persistent / "version.txt"), "1.0.0");
  for (const auto& [name, md5] : changed) {
    EXPECT_EQ(Quor::Utils::FileUtils::md5file((s.persistent / "PreHotUpdate" / name).string()), md5) << name;
    EXPECT_FALSE(fs::exists(s.persistent / name)) << name;
  }
}

// A gate that answers garbage: after the retries the alert shows. With no
// one to answer it the run ends on it (exit code 1, its text the last line
// before the frame count); on a terminal, Enter presses its button.
TEST(HotUpdateProcess, AnAlertNobodyCanAnswerEndsTheRunAndEnterAnswersItOnATerminal) {
  UpdateScenario s;
  ASSERT_TRUE(s.Build());
  s.server.Offer("garbage");
  std::string cmd = "timeout 120 " + std::string(QUOR_BINARY);
  for (const auto& a : s.Args()) cmd += " " + a;
  std::string out = RunCommand(cmd + " --dt 0.1 --timeout 60 < /dev/null 2>&1; echo \"exit=$?\"");
  EXPECT_NE(out.find("exit=1"), std::string::npos) << out;
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GE(lines.size(), 3u) << out;
  EXPECT_TRUE(lines[lines.size() - 2].find(" frame(s) run") != std::string::npos) << out;
  const std::string alert = lines[lines.size() - 3];
  ASSERT_EQ(alert.rfind("quor: ", 0), 0u) << out;
  EXPECT_NE(out.find(alert.substr(6)), out.rfind(alert.substr(6))) << "the alert was printed as it showed\n" << out;
  const auto gateChecks = [&] {
    auto seen = s.server.Seen();
    return std::count(seen.begin(), seen.end(), std::string("POST /gate"));
  };
  const auto firstRun = gateChecks();
  EXPECT_EQ(firstRun, 4) << "the check and its three retries";

  // On a terminal: Enter answers "retry", a new series of checks starts.
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  std::string slave = ::ptsname(master);
  fs::path log = s.work.path() / "terminal.log";
  std::vector<std::string> args = s.Args();
  args.insert(args.end(), {"--dt", "0.1"});
  bool entered = false;
  pid_t pid = ::fork();
  if (pid == 0) {
    int fd = ::open(slave.c_str(), O_RDWR);
    ::dup2(fd, STDIN_FILENO);
    FILE* f = std::freopen(log.c_str(), "w", stdout);
    (void)f;
    ::dup2(STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(QUOR_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(QUOR_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 60000 && !ended; ++i) {  // a bound for a broken run, not a time check
    if (::waitpid(pid, &status, WNOHANG) == pid) ended = true;
    else if (!entered && gateChecks() == firstRun + 4 && Read(log).find(alert.substr(6)) != std::string::npos) {
      ASSERT_EQ(::write(master, "\n", 1), 1);
      entered = true;
    } else if (entered && gateChecks() > firstRun + 4) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(ended) << "a terminal run waits for the answer\n" << Read(log);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  ::close(master);
  EXPECT_TRUE(entered) << Read(log);
  EXPECT_GT(gateChecks(), firstRun + 4) << Read(log);
}

// An update killed with some of its files in place, then a gate that offers
// the installed version again: those files go before the game starts, so it
// runs the installed version whole, not a mix.
TEST(HotUpdateProcess, FilesOfAnUnfinishedUpdateToAnotherVersionGoBeforeTheGameStarts) {
  UpdateScenario s;
  ASSERT_TRUE(s.Build());
  s.server.Interrupt(12, 100, true);
  RunAndKill(QUOR_BINARY, s.Args(), s.work.path() / "killed.log", [&] { return s.server.Held(); });
  s.server.Release();
  int installed = 0;
  for (const auto& [name, md5] : s.Changed())
    if (fs::exists(s.persistent / name)) ++installed;
  ASSERT_GT(installed, 0) << Read(s.work.path() / "killed.log");
  ASSERT_TRUE(fs::exists(s.persistent / "update_pending.txt"));
  EXPECT_EQ(Read(s.persistent / "update_pending.txt").substr(0, 6), "1.0.1\n");

  s.server.Offer("1.0.0");
  std::string next = s.RunQuor();
  EXPECT_NE(next.find("game version 1.0.0"), std::string::npos) << next;
  EXPECT_NE(next.find("Removed " + std::to_string(installed) + " file(s) of the unfinished update to 1.0.1"),
            std::string::npos)
      << next;
  for (const auto& [name, md5] : s.Changed()) EXPECT_FALSE(fs::exists(s.persistent / name)) << name;
  EXPECT_FALSE(fs::exists(s.persistent / "update_pending.txt"));
  EXPECT_EQ(Read(s.persistent / "version.txt"), "1.0.0");
}
