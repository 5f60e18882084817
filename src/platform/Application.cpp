/*
 * Answers application requests by noting them in the current device profile's record, where URLs
 * are listed and quits and editor pauses counted. The advertising id is the one delayed answer: it
 * is taken from the profile and handed back through the main-thread job queue.
 */
#include "platform/Application.h"

#include <cctype>
#include <memory>

#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Redact.h"

namespace platform {

namespace {

bool HasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() < scheme.size()) return false;
  // Only the URL side is lowered, so the scheme must be passed in lower case.
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  return true;
}

// Counts frames down by re-posting itself; the job queue runs a job posted
// while it drains in the next frame.
void PostAfterFrames(int frames, std::function<void()> job) {
  // Zero or less counts as 1. With 3, two hops count down to 1 and the job runs in the third
  // drain.
  if (frames <= 1) {
    MainThreadJobs().Post(std::move(job));
    return;
  }
  MainThreadJobs().Post([frames, job = std::move(job)]() mutable { PostAfterFrames(frames - 1, std::move(job)); });
}

}  // namespace

bool Application::OpenURL(std::string_view url) {
  auto& rec = DeviceProfile::Current().record;
  // The explicit length 5 keeps the leading NUL in the set; a plain C string would end there and
  // be empty.
  bool allowed = url.find_first_of(std::string_view("\0\r\n \t", 5)) == std::string_view::npos &&
                 (HasScheme(url, "https://") || HasScheme(url, "market://") || HasScheme(url, "itms-apps://"));
  if (!allowed) {
    rec.refusedUrls.emplace_back(url);
    // The address may carry tokens: only its start reaches the log.
    Debug::LogError("Application.OpenURL refused a URL that is not https or an app store: " + Redact(url));
    return false;
  }
  rec.openedUrls.emplace_back(url);
  return true;
}

void Application::Quit(int exitCode) {
  auto& rec = DeviceProfile::Current().record;
  ++rec.quitRequests;
  rec.quitExitCode = exitCode;
}

void Application::PauseEditor() { ++DeviceProfile::Current().record.editorPauses; }

bool Application::RequestAdvertisingIdentifierAsync(AdvertisingIdCallback callback) {
  DeviceProfile& p = DeviceProfile::Current();
  ++p.record.advertisingIdRequests;
  if (!p.advertisingIdSupported || !callback) return false;
  // Copied now, so a profile changed during the delay does not alter this answer.
  AdvertisingIdAnswer answer = p.advertisingId;
  PostAfterFrames(answer.delayFrames, [answer, callback = std::move(callback)] {
    callback(answer.id, answer.trackingEnabled, answer.error);
  });
  return true;
}

}  // namespace platform
