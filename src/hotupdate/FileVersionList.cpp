#include "hotupdate/FileVersionList.h"

#include <exception>
#include <span>

#include "hotupdate/BypassCertificate.h"
#include "hotupdate/Callbacks.h"
#include "hotupdate/DownloadTask.h"
#include "hotupdate/Version.h"
#include "hotupdate/StartupPort.h"
#include "hotupdate/VersionUtil.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/net/HttpRequest.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"

namespace Quor::HotUpdate {
namespace {

using platform::Debug::Log;

// The update screen, through the facade; null while none is installed.
LoadingScreen* Screen() { return StartupPort::CurrentScreen(); }

}  // namespace

FileVersionList::FileVersionList(std::string remoteVersion, std::string downloadDir, bool compareHotUpdatedFiles)
    : _remoteVersion(std::move(remoteVersion)),
      _compareHotUpdatedFiles(compareHotUpdatedFiles),
      _downloadDir(std::move(downloadDir)) {}

std::string FileVersionList::VersionListPath() {
  return ResPathMgr::BundlePathRelative + std::string(Version::VersionListFileName);
}

std::string FileVersionList::HostUrl() const {
  if (!VersionUtil::VersionHostUrl) {
    platform::Debug::LogError("FileVersionList: VersionUtil.VersionHostUrl is not set");
    return {};
  }
  return VersionUtil::VersionHostUrl(_remoteVersion);
}

platform::Routine FileVersionList::Prepare() { return PrepareBody(shared_from_this()); }

platform::Routine FileVersionList::PrepareBody(std::shared_ptr<FileVersionList> self) {
  self->InitLocal();
  platform::Routine sync = self->SyncRemote();
  while (sync.Step()) co_yield sync.Current();
  platform::Routine plan = self->GenDownloadList();
  while (plan.Step()) co_yield plan.Current();
}

void FileVersionList::InitLocal() {
  _inApp = Parse(HostUrl(), Resource::ResourceManager::LoadAndUnzipInAppFile(VersionListPath()));
}

platform::Routine FileVersionList::SyncRemote() {
  // Retried every second of game time until a list with entries arrives.
  for (;;) {
    if (auto* screen = Screen()) screen->SetLoadingTip("download_versionlist");
    std::string url;
    if (VersionUtil::VersionListUrl) url = VersionUtil::VersionListUrl(_remoteVersion);
    else platform::Debug::LogError("FileVersionList: VersionUtil.VersionListUrl is not set");

    auto request = platform::HttpRequest::Get(url);
    request->SetTimeout(10);
    request->SetCertificateHandler(std::make_shared<BypassCertificate>());
    auto op = request->SendWebRequest();
    while (!op->IsDone()) co_yield op;

    std::string error;
    std::string text;
    if (request->Result() != platform::HttpResult::Success) {
      error = request->Error().empty() ? "http error: " + std::to_string(request->ResponseCode()) : request->Error();
    } else {
      const std::string& body = request->Data();
      try {
        text = Utils::FileUtils::Unzip(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
                                       Utils::FileUtils::kDocumentLimit, Version::VersionListFileName);
      } catch (const std::exception& e) {
        error = e.what();
      }
      if (error.empty()) {
        Entries entries = Parse(HostUrl(), text);
        // An empty list would record the version with none of its files.
        if (entries.empty()) error = "empty version list";
        else _remote = std::move(entries);
      }
    }
    request->Dispose();
    if (error.empty()) {
      RemoteVersionListContent = std::move(text);
      co_return;
    }
    Log("Get remote version list failed: " + url + " " + error);
    co_yield platform::WaitForSeconds{1};
  }
}

platform::Routine FileVersionList::GenDownloadList() {
  const int total = static_cast<int>(_remote.size());
  int checkAmount = 0;
  for (const FileVersion& entry : _remote.List()) {
    if (auto* screen = Screen()) screen->SetFileCheckPercent(checkAmount, total);
    if (checkAmount % CheckPerFrame == 0) co_yield nullptr;
    ++checkAmount;

    std::string relpath = _downloadDir.empty() ? entry.Name : _downloadDir + "/" + entry.Name;
    if (CheckFileMD5(relpath, entry)) continue;
    if (_compareHotUpdatedFiles && !_downloadDir.empty() && CheckFileMD5(entry.Name, entry)) continue;
    const FileVersion* packaged = _inApp.Find(entry.Name);
    if (packaged && DownloadTask::SameMd5(packaged->MD5, entry.MD5)) continue;
    AddNewFile(entry);
  }
}

bool FileVersionList::CheckFileMD5(const std::string& relpath, const FileVersion& remoteFile) {
  auto path = platform::JoinUnderRootText(ResPathMgr::GetAppDataPath(), relpath);
  if (!path) return false;  // refused = not found
  // Hashed without asking first whether it is there: most files of a large
  // install are. An unhashable copy (logged) counts as different.
  const auto present = Utils::FileUtils::md5fileIfPresent(*path);
  if (!present) return false;
  const std::string& md5 = *present;
  if (md5.empty() || !DownloadTask::SameMd5(md5, remoteFile.MD5)) {
    AddNewFile(remoteFile);
  } else if (!_downloadDir.empty() && relpath.starts_with(_downloadDir + "/")) {
    AllDownloadFiles.push_back(remoteFile);  // a staged copy already current
  }
  return true;
}

void FileVersionList::AddNewFile(const FileVersion& remoteFile) {
  NeedDownloadFiles.push_back(remoteFile);
  AllDownloadFiles.push_back(remoteFile);
}

platform::Routine FileVersionList::Download(Downloader::ProgressCallback onProgress,
                                            platform::Delegate<void()> onFinish, int maxDownloadTasks) {
  return DownloadBody(shared_from_this(), std::move(onProgress), std::move(onFinish), maxDownloadTasks);
}

platform::Routine FileVersionList::DownloadBody(std::shared_ptr<FileVersionList> self,
                                                Downloader::ProgressCallback onProgress,
                                                platform::Delegate<void()> onFinish, int maxDownloadTasks) {
  if (auto* screen = Screen()) screen->SetLoadingTip("download_files");
  auto downloader =
      std::make_shared<Downloader>(maxDownloadTasks, self->NeedDownloadFiles, std::move(onProgress), self->_downloadDir);
  platform::Routine run = downloader->Run(false);
  while (run.Step()) co_yield run.Current();
  detail::Notify(onFinish);
}

}  // namespace Quor::HotUpdate
