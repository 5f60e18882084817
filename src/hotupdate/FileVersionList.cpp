#include "hotupdate/FileVersionList.h"

#include <exception>
#include <span>

#include "core/HotUpdateModule.h"
#include "core/Main.h"
#include "hotupdate/BypassCertificate.h"
#include "hotupdate/Callbacks.h"
#include "hotupdate/DownloadTask.h"
#include "hotupdate/Version.h"
#include "hotupdate/VersionUtil.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/net/HttpRequest.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"

namespace Quor::HotUpdate {
namespace {

using platform::Debug::Log;

// The update screen, through the facade; null while none is installed.
Quor::HotUpdateModule* Screen() { return Quor::Main::UpdateModule; }

// A size field: ASCII decimal, white space around it allowed (a CRLF list
// leaves a "\r"), empty = 0. Negative or unparsable: nullopt.
std::optional<std::int64_t> ParseSize(std::string_view text) {
  size_t b = 0, e = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  if (b == e) return 0;
  auto v = platform::NumberFormat::ParseInt64(text.substr(b, e - b));
  if (!v || *v < 0) return std::nullopt;
  return v;
}

}  // namespace

const FileVersion* FileVersionList::Entries::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &list_[it->second];
}

bool FileVersionList::Entries::Set(FileVersion entry) {
  auto [it, added] = index_.try_emplace(entry.Name, list_.size());
  if (added) list_.push_back(std::move(entry));
  else list_[it->second] = std::move(entry);
  return added;
}

FileVersionList::FileVersionList(std::string remoteVersion, std::string downloadDir, bool compareHotUpdatedFiles)
    : _remoteVersion(std::move(remoteVersion)),
      _compareHotUpdatedFiles(compareHotUpdatedFiles),
      _downloadDir(std::move(downloadDir)) {}

std::string FileVersionList::VersionListPath() {
  return ResPathMgr::BundlePathRelative + std::string(Version::VersionListFileName);
}

FileVersionList::Entries FileVersionList::Parse(const std::string& hostUrl, std::string_view content) {
  Entries out;
  size_t start = 0;
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;

    std::vector<std::string_view> parts;
    for (size_t p = 0;;) {
      size_t eq = line.find('=', p);
      parts.push_back(line.substr(p, eq == std::string_view::npos ? std::string_view::npos : eq - p));
      if (eq == std::string_view::npos) break;
      p = eq + 1;
    }
    if (parts.size() != 3) {
      if (!parts[0].empty()) Log("Invalid file info: " + std::string(parts[0]));
      continue;  // blank lines silently
    }
    std::string name(parts[0]);
    auto size = ParseSize(parts[2]);
    // Only the segment rules matter here; the name is joined under its real
    // root wherever it is used.
    if (!size || !platform::JoinUnderRoot(".", name)) {
      Log("Invalid file info: " + name);
      continue;
    }
    FileVersion entry;
    entry.Name = name;
    entry.MD5 = std::string(parts[1]);
    entry.Size = *size;
    entry.Url = hostUrl + "/" + entry.Name + "." + entry.MD5;
    Log("file Name: " + entry.Name + ",Url:" + entry.Url + ",MD5:" + entry.MD5 + ",Size:" + std::to_string(entry.Size));
    if (!out.Set(std::move(entry))) Log("Duplicate file info: " + name);
  }
  return out;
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
        text = Utils::FileUtils::Unzip(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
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
  auto path = platform::JoinUnderRoot(ResPathMgr::GetAppDataPath(), relpath);
  if (!path || !platform::Files::FileExists(*path)) return false;  // refused = not found
  std::string md5;
  try {
    md5 = Utils::FileUtils::md5file(path->string());
  } catch (const std::exception& e) {
    platform::Debug::LogError(e.what());  // an unhashable copy counts as different
  }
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
