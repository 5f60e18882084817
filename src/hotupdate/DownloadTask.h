#pragma once
// One file transfer of the hot update. The body streams into a temporary
// file beside the target (target + ".dltmp") and replaces the target only
// once its MD5 matches, so a failed, cut or wrong download never takes the
// place of a good file that the persistent-first lookup would load.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hotupdate/FileVersion.h"
#include "platform/Routine.h"
#include "platform/Delegate.h"
#include "platform/net/HttpRequest.h"

namespace Quor::HotUpdate {

class DownloadTask : public std::enable_shared_from_this<DownloadTask> {
 public:
  // Each increase of DownloadedSize, as an increment.
  using Progress = platform::Delegate<void(std::int64_t)>;

  // Seconds without progress after which the transfer is abandoned.
  static constexpr std::int64_t DownloadTimeout = 10;
  static constexpr const char* TempSuffix = ".dltmp";
  // Where a download is written before its MD5 is checked and it is renamed
  // over its destination.
  static std::string TempPath(const std::string& writeTo);

  FileVersion RemoteFile;
  std::string WriteTo;  // full path of the destination file
  std::int64_t DownloadedSize = 0;
  bool Success = false;
  std::optional<std::string> Error;
  bool IsDone = false;
  std::shared_ptr<platform::HttpRequest> Request;

  // The transfer as a routine; the task must be owned by a shared_ptr.
  platform::Routine Run(Progress progress);

  // Checks data against the MD5, then writes it aside and renames it over
  // writeTo; false (the old file kept) on any failure.
  static bool WriteFile(const std::string& writeTo, std::span<const std::uint8_t> data, const std::string& md5);
  // Whether writeTo exists with this MD5 (compared without regard to case).
  static bool CheckFile(const std::string& writeTo, const std::string& md5);
  static bool SameMd5(std::string_view a, std::string_view b);

 private:
  static platform::Routine RunBody(std::shared_ptr<DownloadTask> self, Progress progress);
  // The check of CheckFile on `file`, as error lines that name `reported`.
  // Neither logs, so both may run on a worker thread.
  static std::vector<std::string> CheckErrors(const std::string& file, const std::string& reported,
                                              const std::string& md5);
  // bodyMd5, when known, is the temporary file's digest taken as it was
  // written; otherwise the file is read back.
  static std::vector<std::string> CommitErrors(const std::string& writeTo, const std::string& md5,
                                               const std::string& bodyMd5);
  // Logs the errors; true when there are none.
  static bool Report(const std::vector<std::string>& errors);
};

}  // namespace Quor::HotUpdate
