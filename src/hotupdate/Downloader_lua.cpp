// The downloader and its transfers as the scripts reach them.
#include "hotupdate/DownloadTask.h"
#include "hotupdate/Downloader.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorHotUpdateDownloader) {
  using Quor::HotUpdate::Downloader;
  using Quor::HotUpdate::DownloadTask;
  using Quor::HotUpdate::FileVersion;
  Class<Downloader>("Quor.HotUpdate.Downloader")
      .Factory([](int maxDownload, const std::string& writePrefix) {
        return std::make_shared<Downloader>(maxDownload, writePrefix);
      })
      .Factory([](int maxDownload, std::vector<FileVersion> files, Downloader::ProgressCallback progress,
                  const std::string& writePrefix) {
        return std::make_shared<Downloader>(maxDownload, std::move(files), std::move(progress), writePrefix);
      })
      .Field("MaxDownload", &Downloader::MaxDownload)
      .Property("Files", [](const Downloader& d) { return std::vector<FileVersion>(d.Files.begin(), d.Files.end()); })
      .Field("WritePrefix", &Downloader::WritePrefix)
      .Field("TotalCount", &Downloader::TotalCount)
      .Field("FinishedCount", &Downloader::FinishedCount)
      .Field("TotalSize", &Downloader::TotalSize)
      .Field("FinishedSize", &Downloader::FinishedSize)
      .Method("OnFileDownloaded", &Downloader::OnFileDownloaded)
      .Method("OnFileProgress", &Downloader::OnFileProgress)
      .Method("AddTask", &Downloader::AddTask)
      .Method("SetMaxDownload", &Downloader::SetMaxDownload)
      .Method("Run", [](Downloader& d, bool isDaemon) { return d.Run(isDaemon).Share(); });

  Class<DownloadTask>("Quor.HotUpdate.DownloadTask")
      .Constructor<>()
      .Constant("DownloadTimeout", DownloadTask::DownloadTimeout)
      .Field("RemoteFile", &DownloadTask::RemoteFile)
      .Field("WriteTo", &DownloadTask::WriteTo)
      .Field("DownloadedSize", &DownloadTask::DownloadedSize)
      .Field("Success", &DownloadTask::Success)
      .Field("Error", &DownloadTask::Error)
      .Field("IsDone", &DownloadTask::IsDone)
      .Property("Request", [](const DownloadTask& t) { return t.Request; })
      .Method("Run", [](DownloadTask& t, DownloadTask::Progress progress) { return t.Run(std::move(progress)).Share(); })
      // The data comes from the scripts as a byte string.
      .Static("WriteFile",
              [](const std::string& writeTo, const std::string& data, const std::string& md5) {
                return DownloadTask::WriteFile(
                    writeTo, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), md5);
              })
      .Static("CheckFile", &DownloadTask::CheckFile);
}
