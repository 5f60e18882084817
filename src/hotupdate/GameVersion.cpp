#include "hotupdate/GameVersion.h"

#include <nlohmann/json.hpp>

#include "core/CoUtil.h"
#include "core/GateConfig.h"
#include "core/utils/DeviceUtils.h"
#include "core/utils/EngineUtils.h"
#include "hotupdate/DownloadTask.h"
#include "hotupdate/Downloader.h"
#include "hotupdate/FileVersionList.h"
#include "hotupdate/UpdateLedger.h"
#include "hotupdate/Version.h"
#include "hotupdate/VersionFiles.h"
#include "hotupdate/StartupPort.h"
#include "hotupdate/VersionUtil.h"
#include "locale/Localization.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Redact.h"
#include "platform/Time.h"
#include "network/utils/NetworkManager.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"

namespace Quor::HotUpdate {
namespace {

using Json = nlohmann::ordered_json;
using platform::Debug::LogWarning;
using Quor::Utils::DeviceUtils;

constexpr int kCheckTimeout = 4;
constexpr int kMaxDownloadTasks = 5;
constexpr int kTransfersPerFrame = 10;
constexpr const char* kRspError = "CheckUpdate rsp error";

// The update screen, through the facade; null while none is installed.
LoadingScreen* Screen() { return StartupPort::CurrentScreen(); }

std::string AppId() {
  auto* port = StartupPort::Current();
  return port ? port->AnalyticsAppId() : std::string();
}

void Tip(const std::string& key) {
  if (auto* screen = Screen()) screen->SetLoadingTip(key);
}

double SinceStart() { return platform::Time::realtimeSinceStartup(); }

std::string PersistentRoot() { return ResPathMgr::GetAppDataPath(); }

}  // namespace

// Installed at load time and again by every check, so no initialisation
// order between translation units can leave them empty.
const bool GameVersion::_urlFunctionsInstalled = (GameVersion::InstallUrlFunctions(), true);

void GameVersion::InstallUrlFunctions() {
  VersionUtil::VersionHost = &GameVersion::VersionHost;
  VersionUtil::VersionHostUrl = &GameVersion::VersionHostUrl;
  VersionUtil::VersionListUrl = &GameVersion::VersionListUrl;
}

std::string GameVersion::VersionHost() { return cdn_url + "/mirovalt/update/" + GateConfig::GetStage(); }

std::string GameVersion::VersionHostUrl(const std::string& remoteVersion) {
  return VersionHost() + "/" + remoteVersion;
}

std::string GameVersion::VersionListUrl(const std::string& remoteVersion) {
  ResPathMgr::Instance();  // the bundle path is computed with the instance
  return VersionHostUrl(remoteVersion) + "/" + FileVersionList::VersionListPath();
}

void GameVersion::SetLocalVersion(const std::string& content) { VersionFiles::WriteLocalVersion(content); }

void GameVersion::CleanHotUpdateRes() {
  for (std::string_view dir : {std::string_view("Bundles"), Version::PreHotUpdateDir}) {
    if (auto path = platform::JoinUnderRoot(PersistentRoot(), dir)) platform::Files::DeleteDirectory(*path);
  }
  SetTransferVersion();
}

void GameVersion::CleanHotUpdateStatus() { SetTransferVersion(); }

void GameVersion::SetTransferVersion() {
  std::string packaged;
  try {
    packaged = Resource::ResourceManager::GetPackageVersion();
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string("SetTransferVersion: ") + e.what());
    return;
  }
  // A device always has its persistent folder; a fresh substitute root may not.
  if (!PersistentRoot().empty()) platform::Files::CreateDirectories(PersistentRoot());
  VersionFiles::WriteTransferredVersion(packaged);
  VersionFiles::WriteLocalVersion(packaged);
}

void GameVersion::Track(const std::string& event, const std::string& properties) {
  auto& analytics = platform::AnalyticsRecorder::Instance();
  const std::string appId = AppId();
  analytics.Track(event, properties, appId);
  analytics.Flush(appId);
}

void GameVersion::CheckUpdate() {
  InstallUrlFunctions();
  CheckDelOldRes();
  InitVars();
  ProcessUpdateCheck();
}

void GameVersion::CheckDelOldRes() {
  auto installed = VersionFiles::ReadTransferredVersion();
  if (!installed) {
    SetTransferVersion();  // first start after installation
    return;
  }
  auto inApp = Version::GetInAppVersion();
  if (!inApp) return;  // a package without its version must not cost the downloaded files
  platform::Debug::Log("CheckDelOldRes inAppVersion: " + inApp->String + ", installedVersion: " + *installed);
  if (Version::Trimmed(*installed) != inApp->String) CleanHotUpdateRes();
}

void GameVersion::InitVars() {
  VersionUtil::LocalVersion = Version::GetLocalVersion();
  VersionUtil::InAppVersion = Version::GetInAppVersion();
  VersionUtil::RemoteVersion = nullptr;
  IsWhiteDevice = false;
  _updateType = UpdateType::NoUpdate;
}

void GameVersion::ProcessUpdateCheck() {
  if (auto* screen = Screen()) {
    screen->SetLoadingTipUp("");
    screen->SetFXVisible(true);
    screen->SetLoadingTip("check_version");
  }
  RequestUpdateInfo(&GameVersion::OnResult);
}

std::optional<GameVersion::Answer> GameVersion::ReadAnswer(const std::string& rsp) {
  Json doc = Json::parse(rsp, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  auto code = doc.find("code");
  if (code == doc.end() || !code->is_number_integer() || code->get<std::int64_t>() != 0) return std::nullopt;
  auto data = doc.find("data");
  if (data == doc.end() || !data->is_object()) return std::nullopt;
  auto member = [&](const char* key) -> const Json* {
    auto it = data->find(key);
    return it == data->end() ? nullptr : &*it;
  };
  const Json* tester = member("hotfixTester");
  const Json* version = member("resVersion");
  const Json* host = member("hotfixUrl");
  const Json* store = member("updateUrl");
  const Json* approve = member("approve");
  if (!tester || !tester->is_boolean() || !version || !version->is_string() || !host || !host->is_string())
    return std::nullopt;
  if ((store && !store->is_string()) || (approve && !approve->is_boolean())) return std::nullopt;
  Answer a;
  a.hotfixTester = tester->get<bool>();
  a.resVersion = version->get<std::string>();
  if (!Version::IsReadable(a.resVersion)) return std::nullopt;
  a.hotfixUrl = host->get<std::string>();
  if (store) a.updateUrl = store->get<std::string>();
  a.approve = approve && approve->get<bool>();
  return a;
}

void GameVersion::RequestUpdateInfo(std::function<void(const std::optional<std::string>&)> callback) {
  // A missing gate address fails in the HTTP layer as "invalid url".
  std::string url = GateConfig::GetValue("vergate").value_or("");
  std::string openid = Quor::Utils::EngineUtils::GetPlayerData("openid", "");
  std::string appVersion = VersionUtil::InAppVersion ? VersionUtil::InAppVersion->String : std::string();
  Json body;
  body["appStore"] = "GooglePlay";
  body["uniqId"] = openid;
  body["appVersion"] = appVersion;
  LogWarning("url：" + url + " 上传id：" + platform::Redact(openid) + "  version:" + appVersion + ":");

  const double sentAt = SinceStart();
  auto onAnswer = [sentAt, callback = std::move(callback)](const std::optional<std::string>& error,
                                                           const std::string& rsp) {
    std::optional<std::string> err = error;
    ++_request_count;
    const double now = SinceStart();
    Json step;
    step["check_version_request_count"] = _request_count;
    step["check_version_run_time"] = now;
    step["check_version_request_use_time"] = now - sentAt;
    Track("gt_check_version_step", step.dump());
    LogWarning("CheckUpdate err:" + err.value_or("null") + " rsp: " + platform::Redact(rsp));
    if (err && err->empty()) {
      if (auto answer = ReadAnswer(rsp)) {
        IsWhiteDevice = answer->hotfixTester;
        LogWarning("获得远端资源版本号：" + answer->resVersion);
        VersionUtil::RemoteVersion = std::make_shared<Version>(answer->resVersion);
        cdn_url = answer->hotfixUrl;
        if (answer->updateUrl) {
          _updateType = UpdateType::ForceUpdate;
          forceupdate_url = *answer->updateUrl;
        } else {
          GateConfig::Approve = answer->approve;
          LogWarning(std::string("IOS是否重定向：") + (answer->approve ? "True" : "False"));
          if (answer->approve && DeviceUtils::IsIos()) {
            _updateType = UpdateType::NoUpdate;
          } else {
            auto local = Version::GetLocalVersion();
            _updateType = Version::NeedUpdate(local.get(), VersionUtil::RemoteVersion.get()) ? UpdateType::HotUpdate
                                                                                            : UpdateType::NoUpdate;
          }
        }
      } else {
        err = kRspError;
      }
    }
    callback(err);
  };
  Quor::Utils::NetworkManager::Inst().PostJson(url, body.dump(), std::move(onAnswer), kCheckTimeout);
}

void GameVersion::OnResult(const std::optional<std::string>& err) {
  if (!err || !err->empty()) {
    const std::string error = err.value_or("null");
    Tip("retry_check_version");
    if (_retryCount > 2) {
      Track("gt_check_version_openretryUI", "{}");
      _retryCount = 0;
      std::string message =
          Oskrel::Locale::Localization::Get("hot_update1", Oskrel::Locale::FormatArgs{error}).value_or(error);
      LogWarning(message);
      // Without an update screen the check ends here.
      if (auto* screen = Screen()) screen->AlertRetry(message, &GameVersion::OnRetryClicked);
    } else {
      ++_retryCount;
      Quor::CoUtil::StartCoroutine(RetryCheck());
    }
    return;
  }
  _retryCount = 0;
  LogWarning("----ts Main CheckVersion Over:" + platform::NumberFormat::Shortest(static_cast<float>(SinceStart())));
  Json complete;
  complete["update_type"] = std::to_string(static_cast<int>(_updateType));
  complete["total_request_count"] = _request_count;
  Track("gt_check_version_complete", complete.dump());
  if (auto* screen = Screen()) screen->SetFXVisible(false);
  // Files of an unfinished update to another version go before anything runs.
  UpdateLedger::Settle(_updateType == UpdateType::HotUpdate && VersionUtil::RemoteVersion
                           ? VersionUtil::RemoteVersion->String
                           : std::string());
  const bool editor = DeviceUtils::IsEditorMode();
  switch (_updateType) {
    case UpdateType::HotUpdate:
      if (!editor) Track("gt_hotupdate", "{}");
      LogWarning("正常热更");
      Tip("begin_downloading");
      Quor::CoUtil::StartCoroutine(HotUpdate());
      break;
    case UpdateType::ForceUpdate:
      if (!editor) Track("gt_force_update", "{}");
      LogWarning("强制更包");
      if (auto* screen = Screen()) {
        screen->SetLoadingTip("update_app");
        screen->AlertUpdateApp();
      }
      break;
    case UpdateType::NoUpdate:
      LogWarning("不需要更新");
      Tip("no_hotfix");
      if (auto* port = StartupPort::Current()) port->GotoGame();
      break;
    default:
      platform::Debug::LogError("Invalid UpdateType: " + std::to_string(static_cast<int>(_updateType)));
  }
}

void GameVersion::OnRetryClicked() {
  Track("gt_check_version_userclickretry", "{}");
  Quor::CoUtil::StartCoroutine(RetryCheck());
}

platform::Routine GameVersion::RetryCheck() {
  co_yield platform::WaitForSeconds{0.5f};
  CheckUpdate();
}

platform::Routine GameVersion::HotUpdate() {
  // Only a value the scripts set is overwritten.
  if (auto* port = StartupPort::Current(); port && port->UpdateStartTs() != 0)
    port->SetUpdateStartTs(platform::Time::unscaledTime());
  Tip("start_hotupdate");
  auto remote = VersionUtil::RemoteVersion;
  UpdateLedger::Begin(remote ? remote->String : std::string());
  auto list = std::make_shared<FileVersionList>(remote ? remote->String : std::string(), "", false);
  platform::Routine prepare = list->Prepare();
  while (prepare.Step()) co_yield prepare.Current();

  auto onFinish = [] {
    Tip("save_version");
    SaveVersionInfo();
    UpdateLedger::Finish();
    FinishUpdate();
  };
  if (list->NeedDownloadFiles.empty()) {
    onFinish();
    co_return;
  }
  auto progress = [](Downloader& d) {
    if (auto* port = StartupPort::Current()) port->SetUpdateSize(static_cast<float>(d.TotalSize));
    float percent = d.TotalSize == 0 ? 0.f : static_cast<float>(static_cast<double>(d.FinishedSize) / d.TotalSize);
    if (auto* screen = Screen()) screen->SetLoadingPercent(percent, d.FinishedSize, d.TotalSize);
  };
  platform::Routine download = list->Download(progress, onFinish, kMaxDownloadTasks);
  while (download.Step()) co_yield download.Current();
}

void GameVersion::SaveVersionInfo() {
  if (!VersionUtil::RemoteVersion) {
    platform::Debug::LogError("SaveVersionInfo: no remote version");
    return;
  }
  SetLocalVersion(VersionUtil::RemoteVersion->String);
}

void GameVersion::FinishUpdate() {
  if (auto* port = StartupPort::Current()) port->FinishHotUpdate();
}

platform::Routine GameVersion::TransferUpdateFiles(std::shared_ptr<FileVersionList>, std::vector<FileVersion> files,
                                                   std::string sourceFilesDir) {
  platform::Debug::Log("GameVersionList.TransferUpdateFiles");
  const std::string root = PersistentRoot();
  const int total = static_cast<int>(files.size());
  int transferred = 0;
  auto fail = [](const std::string& name) {
    platform::Debug::LogError("transfer files failed filename: " + name);
    CleanHotUpdateStatus();
    FinishUpdate();
  };
  // "" would name the whole root and ".." a folder outside it: nothing is
  // read, written or deleted then.
  auto sourceDir = platform::JoinUnderRoot(root, sourceFilesDir);
  if (!sourceDir) {
    fail(files.empty() ? sourceFilesDir : files.front().Name);
    co_return;
  }
  for (const FileVersion& file : files) {
    auto source = platform::JoinUnderRoot(*sourceDir, file.Name);
    auto target = platform::JoinUnderRoot(root, file.Name);
    std::optional<std::vector<std::uint8_t>> data;
    if (source && target && platform::Files::FileExists(*source)) data = platform::Files::ReadAllBytes(*source);
    if (!data || !DownloadTask::WriteFile(target->string(), *data, file.MD5)) {
      fail(file.Name);
      co_return;
    }
    ++transferred;
    if (auto* screen = Screen()) screen->SetTransferPercent(transferred, total);
    if (transferred % kTransfersPerFrame == 0) co_yield nullptr;
  }
  platform::Files::DeleteDirectory(*sourceDir);
  SaveVersionInfo();
  FinishUpdate();
}

}  // namespace Quor::HotUpdate
