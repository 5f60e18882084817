#pragma once
// The files of one remote version and the plan of which to download: the
// packaged and the remote version list (gzip, "name=md5=size" lines), each
// remote entry compared with the persistent copy and the packaged list, one
// frame per 40 entries; then the download with a Downloader. With a
// download folder ("PreHotUpdate") a version is staged ahead of time.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hotupdate/Downloader.h"
#include "hotupdate/FileVersion.h"
#include "platform/Routine.h"
#include "platform/Delegate.h"

namespace Quor::HotUpdate {

class FileVersionList : public std::enable_shared_from_this<FileVersionList> {
 public:
  static constexpr int CheckPerFrame = 40;
  // No file of a game is this large: a bigger size is a malformed line (and
  // keeps every sum and percentage of sizes far from overflow).
  static constexpr std::int64_t MaxFileSize = std::int64_t{1} << 40;  // 1 TiB

  // Name -> entry in the order the names first appear; a repeated name
  // keeps its place and takes the later line's values.
  class Entries {
   public:
    const std::vector<FileVersion>& List() const { return list_; }
    const FileVersion* Find(const std::string& name) const;
    // True when the name was new.
    bool Set(FileVersion entry);
    size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }

   private:
    std::vector<FileVersion> list_;
    std::unordered_map<std::string, size_t> index_;
  };

  FileVersionList(std::string remoteVersion, std::string downloadDir, bool compareHotUpdatedFiles);

  std::vector<FileVersion> NeedDownloadFiles;  // to download, in list order
  std::vector<FileVersion> AllDownloadFiles;   // plus staged copies already current
  std::string RemoteVersionListContent;

  // InitLocal, then SyncRemote and GenDownloadList to their ends. Both
  // routines need the list owned by a shared_ptr.
  platform::Routine Prepare();
  platform::Routine Download(Downloader::ProgressCallback onProgress, platform::Delegate<void()> onFinish,
                             int maxDownloadTasks);

  // The entries of a version list text. Lines that are not exactly three
  // "="-separated fields, whose size is no decimal byte count up to
  // MaxFileSize, or whose name
  // could leave the root are skipped with a log line.
  static Entries Parse(const std::string& hostUrl, std::string_view content);
  static std::string VersionListPath();

 private:
  static platform::Routine PrepareBody(std::shared_ptr<FileVersionList> self);
  static platform::Routine DownloadBody(std::shared_ptr<FileVersionList> self, Downloader::ProgressCallback onProgress,
                                        platform::Delegate<void()> onFinish, int maxDownloadTasks);
  void InitLocal();
  platform::Routine SyncRemote();
  platform::Routine GenDownloadList();
  void AddNewFile(const FileVersion& remoteFile);
  bool CheckFileMD5(const std::string& relpath, const FileVersion& remoteFile);
  std::string HostUrl() const;

  Entries _inApp;
  Entries _remote;
  std::string _remoteVersion;
  bool _compareHotUpdatedFiles = false;
  std::string _downloadDir;
};

}  // namespace Quor::HotUpdate
