#include "hotupdate/DownloadTask.h"

#include <cctype>
#include <chrono>
#include <future>
#include <cmath>
#include <exception>
#include <system_error>

#include "core/utils/Common.h"
#include "hotupdate/BypassCertificate.h"
#include "hotupdate/Callbacks.h"
#include "hotupdate/TempFileHasher.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "resource/FileUtils.h"

namespace Quor::HotUpdate {

using platform::Debug::LogError;
using platform::Debug::LogWarning;
namespace Files = platform::Files;

namespace {
// Listed sizes from which the MD5 check runs on a worker thread.
constexpr std::int64_t kHashAside = 1 << 20;
}  // namespace

bool DownloadTask::SameMd5(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Hex digits: an ASCII fold, whatever the locale.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::string DownloadTask::TempPath(const std::string& writeTo) {
  return Files::AsidePath(writeTo, TempSuffix).string();
}

std::vector<std::string> DownloadTask::CheckErrors(const std::string& file, const std::string& reported,
                                                   const std::string& md5) {
  if (!Files::FileExists(file)) return {"Write file failed: " + reported + ", file not found"};
  std::vector<std::string> errors;
  // Unreadable (logged): counts as a mismatch.
  const std::string actual = Utils::FileUtils::md5file(file);
  if (actual.empty() || !SameMd5(actual, md5)) errors.push_back("Write file failed: " + reported + ", md5 not match");
  return errors;
}

std::vector<std::string> DownloadTask::CommitErrors(const std::string& writeTo, const std::string& md5,
                                                    const std::string& bodyMd5) {
  const std::string temp = TempPath(writeTo);
  std::vector<std::string> errors;
  if (bodyMd5.empty()) errors = CheckErrors(temp, writeTo, md5);
  else if (!SameMd5(bodyMd5, md5)) errors.push_back("Write file failed: " + writeTo + ", md5 not match");
  std::error_code ec;
  // Readers see the old file or the new one.
  if (errors.empty() && !Files::CommitAside(temp, writeTo, ec))
    errors.push_back("Write file failed: " + writeTo + ", " + ec.message());
  if (!errors.empty()) Files::DiscardAside(temp);
  return errors;
}

bool DownloadTask::Report(const std::vector<std::string>& errors) {
  for (const auto& e : errors) LogError(e);
  return errors.empty();
}

bool DownloadTask::CheckFile(const std::string& writeTo, const std::string& md5) {
  return Report(CheckErrors(writeTo, writeTo, md5));
}

bool DownloadTask::WriteFile(const std::string& writeTo, std::span<const std::uint8_t> data,
                             const std::string& md5) {
  // Checked in memory, then written aside and renamed once.
  platform::Md5 digest;
  digest.Update(data);
  if (!SameMd5(digest.FinalHex(), md5)) return Report({"Write file failed: " + writeTo + ", md5 not match"});
  if (!Files::EnsureParentDirectory(writeTo) || !Files::WriteAllBytes(writeTo, data)) {
    LogError("Write file failed: " + writeTo + ", cannot write");
    return false;
  }
  return true;
}

platform::Routine DownloadTask::Run(Progress progress) { return RunBody(shared_from_this(), std::move(progress)); }

platform::Routine DownloadTask::RunBody(std::shared_ptr<DownloadTask> self, Progress progress) {
  DownloadTask& t = *self;
  const std::string url = t.RemoteFile.Url;
  const std::string temp = TempPath(t.WriteTo);
  const std::int64_t size = t.RemoteFile.Size;

  LogWarning("开始动态下载: [" + url + "]");
  auto request = platform::HttpRequest::Create(url, "GET");
  request->SetCertificateHandler(std::make_shared<BypassCertificate>());
  // The temporary file is our own, so the transport writes it directly;
  // small bodies are hashed as they arrive instead of being read back.
  request->SetDownloadFileDirect(temp);
  const bool hashAside = size >= kHashAside;
  std::unique_ptr<TempFileHasher> hasher;  // abandoned with the routine
  if (hashAside) {
    // A large body is hashed beside both the frame loop and the network
    // thread as it lands; a stale temporary file must not be read first.
    Files::DeleteFile(temp);
    hasher = std::make_unique<TempFileHasher>(temp);
  } else {
    request->SetBodyMd5();
  }
  t.Request = request;
  request->SendWebRequest();

  std::int64_t lastDownloaded = 0;
  std::uint64_t lastBytes = 0;
  std::int64_t lastSizeChangedAt = Utils::Common::GetTimestamp();
  bool oversized = false;
  while (!request->IsDone()) {
    const std::int64_t now = Utils::Common::GetTimestamp();
    const float fraction = request->DownloadProgress();
    if (fraction > 0) {
      auto downloaded = static_cast<std::int64_t>(std::floor(static_cast<double>(size) * fraction));
      if (downloaded > lastDownloaded) {
        t.DownloadedSize = downloaded;
        detail::Notify(progress, downloaded - lastDownloaded);
        lastSizeChangedAt = now;
        lastDownloaded = downloaded;
      }
    }
    // Bytes flowing count as progress too: without a Content-Length or with
    // a listed size of 0 the fraction stays 0 until the end.
    const std::uint64_t bytes = request->DownloadedBytes();
    if (bytes > lastBytes) {
      lastBytes = bytes;
      lastSizeChangedAt = now;
    }
    if (size > 0 && bytes > static_cast<std::uint64_t>(size)) {
      // More than listed can never match; a body that never ends is cut here.
      oversized = true;
      request->Abort();
      break;
    }
    if (now - lastSizeChangedAt > DownloadTimeout) {
      LogWarning("UpdateRes failed: " + url + " err: timeout");
      request->Dispose();
      Files::DeleteFile(temp);
      t.IsDone = true;
      co_return;
    }
    co_yield nullptr;
  }

  detail::Notify(progress, size - t.DownloadedSize);
  t.DownloadedSize = size;
  if (oversized || request->Result() != platform::HttpResult::Success) {
    if (oversized) t.Error = "received more bytes than listed (" + std::to_string(size) + ")";
    else if (request->Error().empty()) t.Error = "http error: " + std::to_string(request->ResponseCode());
    else t.Error = request->Error();
    LogWarning("UpdateRes failed: " + url + " err: " + *t.Error);
    Files::DeleteFile(temp);
  } else {
    if (hashAside) {
      hasher->Finish();
      while (!hasher->Ready()) co_yield nullptr;
      const std::string digest = hasher->Digest();
      if (!digest.empty() && SameMd5(digest, t.RemoteFile.MD5)) {
        t.Success = Report(CommitErrors(t.WriteTo, t.RemoteFile.MD5, digest));
      } else {
        // Read back whole (off the frame loop) before calling it a mismatch:
        // the file may have been rewritten under the reader.
        auto check = std::async(std::launch::async, &DownloadTask::CommitErrors, t.WriteTo, t.RemoteFile.MD5,
                                std::string());
        while (check.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_yield nullptr;
        t.Success = Report(check.get());
      }
    } else {
      t.Success = Report(CommitErrors(t.WriteTo, t.RemoteFile.MD5, request->BodyMd5()));
    }
    LogWarning("动态下载: [" + url + "] 完成，" + (t.Success ? "True" : "False"));
  }
  request->Dispose();
  t.IsDone = true;  // only now: a large file's check runs across frames
}

}  // namespace Quor::HotUpdate
