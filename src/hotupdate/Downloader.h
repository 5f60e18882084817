#pragma once
// Downloads a queue of version-list files into the persistent root (under
// an optional folder prefix): at most MaxDownload transfers at once, at
// most one new start per frame, each file MD5-checked, failed files retried
// in new passes one second (game time) apart until all have arrived; in
// daemon mode it keeps running and picks up files added later.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "hotupdate/FileVersion.h"
#include "platform/Routine.h"
#include "platform/Delegate.h"

namespace Quor::HotUpdate {

class Downloader : public std::enable_shared_from_this<Downloader> {
 public:
  using ProgressCallback = platform::Delegate<void(Downloader&)>;
  using FileDownloadedCallback = platform::Delegate<void(const std::string&)>;
  using FileProgressCallback = platform::Delegate<void(const std::string&, float)>;

  Downloader(int maxDownload, std::string writePrefix);
  Downloader(int maxDownload, std::vector<FileVersion> files, ProgressCallback progress, std::string writePrefix);

  int MaxDownload = 0;
  std::deque<FileVersion> Files;   // still to start, in order (taken from the front)
  std::string WritePrefix;         // folder under the persistent root; "" = the root
  int TotalCount = 0;              // files of the current pass
  int FinishedCount = 0;           // files of the current pass that arrived and passed the check
  std::int64_t TotalSize = 0;      // all files given to this downloader
  std::int64_t FinishedSize = 0;   // bytes received of files that have not failed

  void OnFileDownloaded(FileDownloadedCallback cb) { _onFileDownloaded = std::move(cb); }
  void OnFileProgress(FileProgressCallback cb) { _onFileProgress = std::move(cb); }
  // Appends the file; a Priority above 0 sorts the queue by ascending
  // Priority (equal priorities keep no particular order).
  void AddTask(FileVersion fileVersion);
  void SetMaxDownload(int n) { MaxDownload = n; }
  // The passes as a routine; the downloader must be owned by a shared_ptr.
  platform::Routine Run(bool isDaemon);

  // Transfers in flight.
  int Downloading() const { return _downloading; }

 private:
  static platform::Routine RunBody(std::shared_ptr<Downloader> self, bool isDaemon);
  static platform::Routine DownloadFile(std::shared_ptr<Downloader> self, FileVersion file,
                                        std::shared_ptr<std::vector<FileVersion>> failed);

  int _downloading = 0;
  ProgressCallback _progress;
  FileDownloadedCallback _onFileDownloaded;
  FileProgressCallback _onFileProgress;
};

}  // namespace Quor::HotUpdate
