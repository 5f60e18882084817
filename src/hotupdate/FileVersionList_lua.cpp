// The version list and its download plan, for scripts that stage a version
// ahead of time (download folder "PreHotUpdate").
#include "hotupdate/FileVersion.h"
#include "hotupdate/FileVersionList.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorHotUpdateFileVersionList) {
  using Quor::HotUpdate::FileVersion;
  using Quor::HotUpdate::FileVersionList;
  Class<FileVersion>("Quor.HotUpdate.FileVersion")
      .Constructor<>()
      .Field("Name", &FileVersion::Name)
      .Field("Url", &FileVersion::Url)
      .Field("MD5", &FileVersion::MD5)
      .Field("Size", &FileVersion::Size)
      .Field("Priority", &FileVersion::Priority);
  Class<FileVersionList>("Quor.HotUpdate.FileVersionList")
      .Factory([](const std::string& remoteVersion, const std::string& downloadDir, bool compareHotUpdatedFiles) {
        return std::make_shared<FileVersionList>(remoteVersion, downloadDir, compareHotUpdatedFiles);
      })
      .Constant("CheckPerFrame", FileVersionList::CheckPerFrame)
      .Field("NeedDownloadFiles", &FileVersionList::NeedDownloadFiles)
      .Field("AllDownloadFiles", &FileVersionList::AllDownloadFiles)
      .Field("RemoteVersionListContent", &FileVersionList::RemoteVersionListContent)
      // Routines for the caller to run (a coroutine yields them).
      .Method("Prepare", [](FileVersionList& l) { return l.Prepare().Share(); })
      .Method("Download",
              [](FileVersionList& l, Quor::HotUpdate::Downloader::ProgressCallback onProgress,
                 platform::Delegate<void()> onFinish, int maxDownloadTasks) {
                return l.Download(std::move(onProgress), std::move(onFinish), maxDownloadTasks).Share();
              });
}
