// The hot update of 2,000 small files and 20 files of 5 MB from a loopback
// server (list fetch, plan, at most five parallel transfers, every file
// MD5-checked and moved into place) against the curl tool fetching the same
// files with five parallel transfers into a folder, unchecked. Frames are
// ticked back to back: the case measures the host's own cost, not a 60 Hz
// frame pacing (one start per frame would make 2,020 files last 34 s).
//
// The update check of a large install: 20,000 files already in the
// persistent root, each hashed and compared with a new list that changes one
// of them, against a plain loop of OpenSSL MD5 over the same files.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/CoUtil.h"
#include "hotupdate/FileVersionList.h"
#include "hotupdate/VersionUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"

namespace {

namespace fs = std::filesystem;
using Quor::HotUpdate::FileVersionList;
using Quor::HotUpdate::VersionUtil;
using Quor::Utils::FileUtils;

constexpr int kSmallFiles = 2000;
constexpr int kBigFiles = 20;
constexpr size_t kBigSize = 5u << 20;
constexpr const char* kVersion = "1.0.1";
constexpr int kInstalled = 20000;
constexpr const char* kPatchVersion = "1.0.2";

// The served files, the list, the loopback server and a pretend device.
class Corpus {
 public:
  static Corpus& Get() {
    static Corpus c;
    return c;
  }

  fs::path root;
  std::map<std::string, std::shared_ptr<const std::string>> served;  // URL path -> body
  std::vector<std::pair<std::string, std::string>> files;             // (name, URL)
  std::string host;
  // The large install: its root and every (name, md5) of the patch's list.
  fs::path installed;
  std::vector<std::pair<std::string, std::string>> installedFiles;

  ~Corpus() {
    server.stop();
    if (thread.joinable()) thread.join();
    std::error_code ec;
    fs::remove_all(root, ec);
  }

 private:
  Corpus() {
    platform::Debug::SetLogHandler([](const std::string&, const std::string&, platform::LogType) {});
    root = fs::temp_directory_path() / ("quor-bench-hotupdate-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "package");
    platform::DeviceProfile p;
    p.persistentDataPath = (root / "persistent").string();
    p.streamingAssetsPath = (root / "package").string();
    p.dataPath = root.string();
    profile.emplace(std::move(p));
    ResPathMgr::Reinitialize();

    server.Get(R"(/v/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      auto it = served.find(req.matches[1].str());
      if (it == served.end()) {
        res.status = 404;
        return;
      }
      auto body = it->second;
      res.set_content_provider(body->size(), "application/octet-stream",
                               [body](size_t offset, size_t length, httplib::DataSink& sink) {
                                 return sink.write(body->data() + offset, std::min<size_t>(length, 1 << 20));
                               });
    });
    // Without it a reused connection waits out the peer's delayed ACK on
    // every small answer (headers and body go in separate writes).
    server.set_tcp_nodelay(true);
    int port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    host = "http://127.0.0.1:" + std::to_string(port) + "/v";

    std::mt19937 rng(7);
    std::string list;
    auto add = [&](const std::string& name, std::string body) {
      std::string md5 = FileUtils::md5(body);
      std::string path = std::string(kVersion) + "/" + name + "." + md5;
      list += name + "=" + md5 + "=" + std::to_string(body.size()) + "\n";
      files.emplace_back(name, host + "/" + path);
      served[path] = std::make_shared<const std::string>(std::move(body));
    };
    const std::string dirName = ResPathMgr::BundlePathRelative;
    for (int i = 0; i < kSmallFiles; ++i) {
      std::string body(512 + rng() % 7680, '\0');
      for (auto& ch : body) ch = static_cast<char>(rng());
      add(dirName + "s/" + std::to_string(i), std::move(body));
    }
    for (int i = 0; i < kBigFiles; ++i) {
      std::string body(kBigSize, '\0');
      for (size_t j = 0; j < body.size(); j += 8) body[j] = static_cast<char>(rng());
      add(dirName + "b/" + std::to_string(i), std::move(body));
    }
    auto gz = FileUtils::Zip(std::string_view(list));
    served[std::string(kVersion) + "/" + dirName + "version_list"] =
        std::make_shared<const std::string>(gz.begin(), gz.end());

    installed = root / "installed";
    std::string patch;
    for (int i = 0; i < kInstalled; ++i) {
      std::string body(256 + rng() % 3840, '\0');
      for (auto& ch : body) ch = static_cast<char>(rng());
      std::string name = dirName + "i/" + std::to_string(i % 100) + "/" + std::to_string(i);
      std::string md5 = FileUtils::md5(body);
      fs::create_directories((installed / name).parent_path());
      std::ofstream(installed / name, std::ios::binary) << body;
      if (i == kInstalled / 2) md5 = FileUtils::md5(body + "changed");  // the patch's one new file
      patch += name + "=" + md5 + "=" + std::to_string(body.size()) + "\n";
      installedFiles.emplace_back(name, md5);
    }
    gz = FileUtils::Zip(std::string_view(patch));
    served[std::string(kPatchVersion) + "/" + dirName + "version_list"] =
        std::make_shared<const std::string>(gz.begin(), gz.end());

    VersionUtil::VersionHostUrl = [this](const std::string& v) { return host + "/" + v; };
    VersionUtil::VersionListUrl = [this](const std::string& v) {
      return host + "/" + v + "/" + ResPathMgr::BundlePathRelative + "version_list";
    };
  }

  httplib::Server server;
  std::thread thread;
  std::optional<platform::ScopedDeviceProfile> profile;
};

bool AllArrived(const Corpus& c, const fs::path& dir) {
  for (const auto& f : c.files)
    if (!fs::exists(dir / f.first)) return false;
  return true;
}

void Fresh(const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
}

void hot_update_2020_files(benchmark::State& state) {
  Corpus& c = Corpus::Get();
  const fs::path persistent = c.root / "persistent";
  platform::Runtime rt;
  for (auto _ : state) {
    state.PauseTiming();
    Fresh(persistent);
    state.ResumeTiming();

    auto list = std::make_shared<FileVersionList>(kVersion, "", false);
    auto prepared = Quor::CoUtil::StartCoroutine(list->Prepare());
    while (prepared && !prepared->IsFinished()) rt.Tick(1.0f / 60);
    bool finished = false;
    Quor::CoUtil::StartCoroutine(list->Download(nullptr, [&] { finished = true; }, 5));
    while (!finished) rt.Tick(1.0f / 60);

    state.PauseTiming();
    if (list->NeedDownloadFiles.size() != c.files.size() || !AllArrived(c, persistent))
      state.SkipWithError("not every file arrived");
    state.ResumeTiming();
  }
}
BENCHMARK(hot_update_2020_files)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void hot_update_2020_files_baseline(benchmark::State& state) {
  Corpus& c = Corpus::Get();
  const fs::path out = c.root / "curl";
  const fs::path config = c.root / "curl.config";
  {
    std::ofstream cfg(config);
    for (const auto& [name, url] : c.files)
      cfg << "url = \"" << url << "\"\noutput = \"" << (out / name).string() << "\"\n";
  }
  const std::string command = "curl --parallel --parallel-max 5 --create-dirs --no-progress-meter -S -K '" + config.string() + "' >/dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    Fresh(out);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
    state.PauseTiming();
    if (!AllArrived(c, out)) state.SkipWithError("not every file arrived");
    state.ResumeTiming();
  }
}
BENCHMARK(hot_update_2020_files_baseline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void version_list_check_20k(benchmark::State& state) {
  Corpus& c = Corpus::Get();
  platform::DeviceProfile p = platform::DeviceProfile::Current();
  p.persistentDataPath = c.installed.string();
  platform::ScopedDeviceProfile install(p);
  ResPathMgr::Reinitialize();
  platform::Runtime rt;
  for (auto _ : state) {
    auto list = std::make_shared<FileVersionList>(kPatchVersion, "", false);
    auto prepared = Quor::CoUtil::StartCoroutine(list->Prepare());
    while (prepared && !prepared->IsFinished()) rt.Tick(1.0f / 60);
    if (list->NeedDownloadFiles.size() != 1) state.SkipWithError("the check did not find the one changed file");
  }
  state.SetItemsProcessed(state.iterations() * kInstalled);
}
BENCHMARK(version_list_check_20k)->Unit(benchmark::kMillisecond);

void version_list_check_20k_baseline(benchmark::State& state) {
  Corpus& c = Corpus::Get();
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  std::vector<unsigned char> buf(64 * 1024);
  static const char kHex[] = "0123456789abcdef";
  for (auto _ : state) {
    size_t changed = 0;
    for (const auto& [name, md5] : c.installedFiles) {
      int fd = ::open((c.installed / name).c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) {
        ++changed;
        continue;
      }
      EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
      for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) EVP_DigestUpdate(ctx, buf.data(), static_cast<size_t>(n));
      ::close(fd);
      unsigned char digest[16];
      unsigned int len = 0;
      EVP_DigestFinal_ex(ctx, digest, &len);
      char hex[32];
      for (int i = 0; i < 16; ++i) {
        hex[2 * i] = kHex[digest[i] >> 4];
        hex[2 * i + 1] = kHex[digest[i] & 15];
      }
      if (std::string_view(hex, 32) != md5) ++changed;
    }
    if (changed != 1) state.SkipWithError("the check did not find the one changed file");
  }
  EVP_MD_CTX_free(ctx);
  state.SetItemsProcessed(state.iterations() * kInstalled);
}
BENCHMARK(version_list_check_20k_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
