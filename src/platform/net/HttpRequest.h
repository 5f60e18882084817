#pragma once
// The engine's HTTP request: set up on the main thread, sent on the network
// thread (libcurl), completed on the main thread in a later frame through
// the main-thread job queue. Only http: and https: URLs are sent; TLS peers
// are always verified (chain and host name), see CertificateHandler.h.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Routine.h"
#include "platform/net/CertificateHandler.h"

namespace platform {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
const char* HttpResultName(HttpResult r);

// Header and form lists keep their order; header names as the server spelt them.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpForm = std::vector<std::pair<std::string, std::string>>;

class HttpRequest;
class HttpTransport;

// What SendWebRequest hands back: a routine waits on it; done in the frame
// whose job phase delivered the completion.
class HttpRequestOperation : public AsyncOperation {
 public:
  explicit HttpRequestOperation(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}
  const std::shared_ptr<HttpRequest>& Request() const { return request_; }
  float Progress() const override;

 private:
  std::shared_ptr<HttpRequest> request_;
};

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
  struct Key {};

 public:
  enum class Download { None, Buffer, File };

  HttpRequest(Key, std::string url, std::string method);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // A request with no body and no download handler (the body is dropped).
  static std::shared_ptr<HttpRequest> Create(std::string url, std::string method = "GET");
  // GET with a buffering download handler.
  static std::shared_ptr<HttpRequest> Get(std::string url);
  // POST of the fields as application/x-www-form-urlencoded, buffering.
  static std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpForm& form);
  // name=value pairs joined by "&", each side percent-encoded as UTF-8.
  static std::string EncodeForm(const HttpForm& form);
  // Test switch: every completion reaches the main thread this many frames
  // (job-queue runs) later than it would. 0 by default.
  static void SetCompletionDelayFrames(int frames);

  // Header names compare without regard to ASCII case.
  static bool SameHeaderName(std::string_view a, std::string_view b);

  // Set-up, before SendWebRequest; afterwards these log an error and change
  // nothing. A header name must be a token and a value must not hold CR,
  // LF or NUL (no header injection); false when refused.
  bool SetRequestHeader(std::string name, std::string value);
  void SetUploadData(std::string body);  // raw body; may be empty
  void SetDownloadBuffer();
  // Streams the body into a file beside `path` and renames it over `path`
  // only on success, so a failed download leaves the old file alone.
  // Missing parent folders are created.
  void SetDownloadFile(std::filesystem::path path);
  // Streams the body straight into `path` (replacing it) with no file of
  // its own beside it; a failed download deletes `path`. For callers that
  // already write to a temporary file of their own.
  void SetDownloadFileDirect(std::filesystem::path path);
  // The body's MD5 is computed on the network thread as the bytes arrive,
  // so a downloaded file need not be read back to be checked.
  void SetBodyMd5();
  void SetTimeout(int seconds);  // whole request; 0 = none
  void SetCertificateHandler(std::shared_ptr<CertificateHandler> handler);

  // Starts the transfer. A URL that is not http: or https:, or does not
  // parse, is not sent: it completes as a connection error in the next
  // job phase. A second call returns the same operation.
  std::shared_ptr<HttpRequestOperation> SendWebRequest();
  // Ends a running request as a connection error ("Request aborted").
  void Abort();
  // Aborts when running, disposes the certificate handler, drops the body.
  void Dispose();

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  int Timeout() const { return timeout_; }
  const HttpHeaders& RequestHeaders() const { return requestHeaders_; }
  const std::optional<std::string>& UploadData() const { return upload_; }
  Download DownloadKind() const { return download_; }
  const std::shared_ptr<CertificateHandler>& GetCertificateHandler() const { return handler_; }

  bool IsSent() const { return sent_; }
  bool IsDone() const { return done_; }
  HttpResult Result() const { return result_; }
  const std::string& Error() const { return error_; }  // possibly empty
  // The transport's own words for a failure ("SSL certificate problem: ..."),
  // for diagnostics; not part of Error().
  const std::string& ErrorDetail() const { return errorDetail_; }
  long ResponseCode() const { return responseCode_; }  // 0 when none
  // The final response's headers (after redirects); empty when none came.
  const HttpHeaders& ResponseHeaders() const { return responseHeaders_; }
  // Case-insensitive; nullopt when absent.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  // The buffered body: the bytes as received, also read as UTF-8 text.
  const std::string& Data() const { return data_; }
  const std::string& Text() const { return data_; }

  // 0..1 from Content-Length; 0 until the end when there is none.
  float DownloadProgress() const;
  std::uint64_t DownloadedBytes() const { return downloaded_.load(std::memory_order_relaxed); }
  // With SetBodyMd5: the final body's MD5 in lower-case hex once the
  // request succeeded; empty otherwise.
  const std::string& BodyMd5() const { return bodyMd5_; }

 private:
  friend class HttpTransport;

  struct Completion {
    HttpResult result = HttpResult::ConnectionError;
    std::string error;
    std::string errorDetail;
    long responseCode = 0;
    HttpHeaders headers;
    std::string data;
    std::string bodyMd5;
  };
  // Main thread, from the job the transport posted.
  void Finish(Completion c);
  bool CheckUnsent(const char* what) const;

  std::string url_;
  std::string method_;
  HttpHeaders requestHeaders_;
  std::optional<std::string> upload_;
  Download download_ = Download::None;
  std::filesystem::path downloadPath_;
  bool downloadDirect_ = false;
  bool bodyMd5Wanted_ = false;
  int timeout_ = 0;
  std::shared_ptr<CertificateHandler> handler_;

  bool sent_ = false;
  bool done_ = false;
  bool aborted_ = false;
  std::uint64_t transferId_ = 0;
  std::weak_ptr<HttpRequestOperation> operation_;

  HttpResult result_ = HttpResult::InProgress;
  std::string error_;
  std::string errorDetail_;
  long responseCode_ = 0;
  HttpHeaders responseHeaders_;
  std::string data_;
  std::string bodyMd5_;

  // Written by the network thread while the transfer runs.
  std::atomic<std::uint64_t> downloaded_{0};
  std::atomic<std::uint64_t> expected_{0};
};

}  // namespace platform
