#pragma once
// A temporary persistent root and package, a loopback update server whose
// files carry injectable faults, a hand-set wall clock and a frame pump.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "hotupdate/FileVersion.h"
#include "hotupdate/VersionUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/Runtime.h"
#include "platform/WallClock.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"
#include "support/DeviceFolders.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"

namespace hotupdatetest {

namespace fs = std::filesystem;

enum class Fault {
  None,
  NotFoundOnce,  // 404 for the first request, then the file
  WrongBytes,    // other bytes than the listed MD5, every time
  StallAfterPart,  // headers and the first 1000 bytes, then nothing until released
  CutMidBody,    // half the body, then the connection closes
  Trickle,       // 1000-byte pieces, each after the test acknowledged the one before
  Hold,          // the whole answer held until released
};

struct ServedFile {
  std::string body;
  Fault fault = Fault::None;
  bool contentLength = true;  // false: chunked, no Content-Length
  int requests = 0;
};

class UpdateServer {
 public:
  UpdateServer() {
    http.server().Get(R"(/v/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      Serve(req.matches[1].str(), res);
    });
    http.Start();
  }
  ~UpdateServer() { Release(); }

  std::string Url(const std::string& path) const { return http.Url(path); }
  std::string HostUrl() const { return http.Url("/v"); }

  void Put(const std::string& path, std::string body, Fault fault = Fault::None, bool contentLength = true) {
    std::lock_guard lock(mu_);
    files_[path] = ServedFile{std::move(body), fault, contentLength, 0};
  }
  void SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(mu_);
    files_[path].fault = fault;
  }
  int RequestsFor(const std::string& path) {
    std::lock_guard lock(mu_);
    return files_[path].requests;
  }
  int InFlight() const { return inFlight_; }
  int MaxInFlight() const { return maxInFlight_; }

  // Lets the next trickle piece go.
  void Acknowledge() {
    {
      std::lock_guard lock(gate_);
      ++acks_;
    }
    cv_.notify_all();
  }
  void ResetAcknowledgements() {
    std::lock_guard lock(gate_);
    acks_ = 0;
  }
  // Ends every hold and stall.
  void Release() {
    {
      std::lock_guard lock(gate_);
      released_ = true;
    }
    cv_.notify_all();
  }

  testsupport::LoopbackHttpServer http;

 private:
  template <class Pred>
  void WaitFor(Pred pred) {
    std::unique_lock lock(gate_);
    cv_.wait_for(lock, std::chrono::seconds(30), [&] { return released_ || pred(); });
  }

  void Serve(const std::string& path, httplib::Response& res) {
    ServedFile file;
    {
      std::lock_guard lock(mu_);
      auto it = files_.find(path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      file = it->second;
      ++it->second.requests;
      if (file.fault == Fault::NotFoundOnce) it->second.fault = Fault::None;
    }
    int now = ++inFlight_;
    for (int seen = maxInFlight_; now > seen && !maxInFlight_.compare_exchange_weak(seen, now);) {
    }
    struct Leave {
      std::atomic<int>& n;
      ~Leave() { --n; }
    } leave{inFlight_};

    auto body = std::make_shared<std::string>(file.body);
    switch (file.fault) {
      case Fault::NotFoundOnce:
        res.status = 404;
        return;
      case Fault::WrongBytes:
        body->assign(body->size(), 'x');
        break;
      case Fault::Hold:
        WaitFor([] { return false; });
        break;
      default:
        break;
    }
    auto provider = [this, body, fault = file.fault, chunked = !file.contentLength](size_t offset,
                                                                                 httplib::DataSink& sink) {
      if (fault == Fault::StallAfterPart) {
        sink.write(body->data(), std::min<size_t>(1000, body->size()));
        WaitFor([] { return false; });
        return false;
      }
      if (fault == Fault::CutMidBody) {
        sink.write(body->data(), body->size() / 2);
        return false;
      }
      if (fault == Fault::Trickle) {
        for (size_t at = offset; at < body->size(); at += 1000) {
          int piece = static_cast<int>(at / 1000);
          WaitFor([&] { return acks_ >= piece; });
          if (!sink.write(body->data() + at, std::min<size_t>(1000, body->size() - at))) return false;
        }
      } else {
        sink.write(body->data() + offset, body->size() - offset);
      }
      if (chunked) sink.done();
      return true;
    };
    if (file.contentLength) {
      res.set_content_provider(body->size(), "application/octet-stream",
                               [provider](size_t offset, size_t, httplib::DataSink& sink) {
                                 return provider(offset, sink);
                               });
    } else {
      res.set_chunked_content_provider("application/octet-stream", [provider](size_t offset, httplib::DataSink& sink) {
        return provider(offset, sink);
      });
    }
  }

  std::mutex mu_;
  std::map<std::string, ServedFile> files_;
  std::atomic<int> inFlight_{0};
  std::atomic<int> maxInFlight_{0};
  std::mutex gate_;
  std::condition_variable cv_;
  int acks_ = 0;
  bool released_ = false;
};

// The persistent root and package of a pretend device, the URL functions of
// the update check pointed at the server, and a wall clock the test moves.
class UpdateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    device.emplace(dir.path());
    persistent = device->persistent;
    package = device->package;

    // Between whole seconds, so rounding never sits on a tie.
    clockNs = std::int64_t{1'700'000'000} * 1'000'000'000 + 250'000'000;
    platform::WallClock::SetSource([this] { return platform::WallClock::TimePoint(std::chrono::nanoseconds(clockNs.load())); });

    using Quor::HotUpdate::VersionUtil;
    savedHostUrl = VersionUtil::VersionHostUrl;
    savedListUrl = VersionUtil::VersionListUrl;
    VersionUtil::VersionHostUrl = [this](const std::string& v) { return server.HostUrl() + "/" + v; };
    VersionUtil::VersionListUrl = [this](const std::string& v) {
      return server.HostUrl() + "/" + v + "/" + ResPathMgr::BundlePathRelative + "version_list";
    };
  }
  void TearDown() override {
    server.Release();
    Quor::HotUpdate::VersionUtil::VersionHostUrl = savedHostUrl;
    Quor::HotUpdate::VersionUtil::VersionListUrl = savedListUrl;
    platform::WallClock::SetSource(nullptr);
    device.reset();
  }

  void AdvanceClock(double seconds) { clockNs += static_cast<std::int64_t>(seconds * 1e9); }
  void Frame() { rt.Tick(1.0f / 60); }
  bool PumpUntil(const std::function<bool()>& done) {
    return testsupport::PumpUntil(done, [this] { Frame(); });
  }

  // An entry for `name` with body `body`, served at its download URL.
  Quor::HotUpdate::FileVersion Serve(const std::string& version, const std::string& name, const std::string& body,
                                     Fault fault = Fault::None, bool contentLength = true) {
    Quor::HotUpdate::FileVersion fv;
    fv.Name = name;
    fv.MD5 = Quor::Utils::FileUtils::md5(body);
    fv.Size = static_cast<std::int64_t>(body.size());
    fv.Url = server.HostUrl() + "/" + version + "/" + name + "." + fv.MD5;
    server.Put(version + "/" + name + "." + fv.MD5, body, fault, contentLength);
    return fv;
  }

  static void WriteText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::optional<std::string> ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Files under the folder other than the listed ones (temporary leftovers).
  static std::vector<std::string> AllFiles(const fs::path& root) {
    // The transport may remove its partial file while this walks.
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code fileEc;
      if (it->is_regular_file(fileEc)) out.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  std::function<std::string(const std::string&)> savedHostUrl, savedListUrl;
  platform::testing::TempFolder dir;
  fs::path persistent, package;
  std::optional<testsupport::DeviceFolders> device;
  std::atomic<std::int64_t> clockNs{0};
  platform::Runtime rt;
  UpdateServer server;
};

}  // namespace hotupdatetest
