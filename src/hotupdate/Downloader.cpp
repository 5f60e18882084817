#include "hotupdate/Downloader.h"
#include "hotupdate/UpdateLedger.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "core/CoUtil.h"
#include "hotupdate/Callbacks.h"
#include "hotupdate/DownloadTask.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "resource/ResPathMgr.h"

namespace Quor::HotUpdate {

Downloader::Downloader(int maxDownload, std::string writePrefix)
    : MaxDownload(maxDownload), WritePrefix(std::move(writePrefix)) {}

Downloader::Downloader(int maxDownload, std::vector<FileVersion> files, ProgressCallback progress,
                       std::string writePrefix)
    : MaxDownload(maxDownload),
      Files(std::make_move_iterator(files.begin()), std::make_move_iterator(files.end())),
      WritePrefix(std::move(writePrefix)),
      _progress(std::move(progress)) {
  TotalCount = static_cast<int>(Files.size());
  for (const auto& f : Files) TotalSize += f.Size;
}

void Downloader::AddTask(FileVersion fileVersion) {
  const bool sort = fileVersion.Priority > 0;
  TotalSize += fileVersion.Size;
  Files.push_back(std::move(fileVersion));
  if (sort)
    std::stable_sort(Files.begin(), Files.end(),
                     [](const FileVersion& a, const FileVersion& b) { return a.Priority < b.Priority; });
  ++TotalCount;
}

platform::Routine Downloader::Run(bool isDaemon) { return RunBody(shared_from_this(), isDaemon); }

platform::Routine Downloader::RunBody(std::shared_ptr<Downloader> self, bool isDaemon) {
  Downloader& d = *self;
  // One pass per round; failed files make the next pass after 1 s.
  for (;;) {
    d._downloading = 0;
    d.TotalCount = static_cast<int>(d.Files.size());
    d.FinishedCount = 0;
    auto failed = std::make_shared<std::vector<FileVersion>>();
    for (;;) {
      while (!d.Files.empty() || d._downloading > 0) {
        if (!d.Files.empty() && d._downloading < d.MaxDownload) {
          FileVersion file = std::move(d.Files.front());
          d.Files.pop_front();
          ++d._downloading;
          Quor::CoUtil::StartCoroutine(DownloadFile(self, std::move(file), failed));
        }
        co_yield nullptr;
      }
      if (!isDaemon) break;
      co_yield platform::WaitForSeconds{1};
    }
    if (d.TotalCount == d.FinishedCount) co_return;
    platform::Debug::LogWarning("UpdateRes not complete! remaining: " +
                                std::to_string(d.TotalCount - d.FinishedCount));
    if (failed->empty()) co_return;
    d.Files.assign(std::make_move_iterator(failed->begin()), std::make_move_iterator(failed->end()));
    co_yield platform::WaitForSeconds{1};
  }
}

platform::Routine Downloader::DownloadFile(std::shared_ptr<Downloader> self, FileVersion file,
                                           std::shared_ptr<std::vector<FileVersion>> failed) {
  Downloader& d = *self;
  auto task = std::make_shared<DownloadTask>();
  task->RemoteFile = file;
  const std::string rel = d.WritePrefix.empty() ? file.Name : d.WritePrefix + "/" + file.Name;
  if (auto target = platform::JoinUnderRoot(ResPathMgr::GetAppDataPath(), rel)) {
    task->WriteTo = target->string();
    // The routine holds self, so the downloader outlives the task.
    auto progress = [owner = &d, task, name = file.Name, size = file.Size](std::int64_t incr) {
      // The callbacks see FinishedSize before the increment.
      detail::Notify(owner->_progress, *owner);
      float fraction = size > 0 ? static_cast<float>(static_cast<double>(task->DownloadedSize) / size) : 0.0f;
      detail::Notify(owner->_onFileProgress, name, fraction);
      owner->FinishedSize += incr;
    };
    platform::Routine run = task->Run(std::move(progress));
    for (;;) {
      bool more = false;
      try {
        more = run.Step();
      } catch (const std::exception& e) {
        // Counted as a failed file, so the pass still ends.
        platform::Debug::LogException(e);
        if (task->Request) task->Request->Dispose();
        task->Success = false;
        task->IsDone = true;
        if (!task->Error) task->Error = e.what();
      }
      if (!more) break;
      co_yield run.Current();
    }
  } else {
    task->Error = "write refused";
    task->IsDone = true;
  }

  --d._downloading;
  if (task->Success) {
    ++d.FinishedCount;
    if (d.WritePrefix.empty()) UpdateLedger::Installed(file.Name);
    detail::Notify(d._progress, d);
    detail::Notify(d._onFileDownloaded, file.Name);
  } else {
    d.FinishedSize -= task->DownloadedSize;
    detail::Notify(d._progress, d);
    failed->push_back(file);
    platform::Debug::LogWarning("UpdateRes failed: " + file.Name + " err: " + task->Error.value_or(""));
  }
}

}  // namespace Quor::HotUpdate
