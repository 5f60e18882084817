#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/net/HttpTransport.h"

namespace platform {
namespace {

bool IsTokenChar(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Works byte by byte, so a UTF-8 character gives one escape per byte: "é" becomes "%C3%A9". A
// space becomes "%20", not "+".
void PercentEncode(std::string& out, std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits pick the first digit and the low four the second: '/' is 0x2F and gives
      // "%2F".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
}

}  // namespace

const char* HttpResultName(HttpResult r) {
  switch (r) {
    case HttpResult::InProgress: return "InProgress";
    case HttpResult::Success: return "Success";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
  }
  return "Unknown";
}

float HttpRequestOperation::Progress() const {
  return IsDone() ? 1.0f : request_->DownloadProgress();
}

HttpRequest::HttpRequest(Key, std::string url, std::string method)
    : url_(std::move(url)), method_(std::move(method)) {}

HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string url, std::string method) {
  // Key is private, so outside code has to come through Create, while make_shared can still reach
  // the public constructor. shared_from_this needs this shared ownership.
  return std::make_shared<HttpRequest>(Key{}, std::move(url), std::move(method));
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
  auto r = Create(std::move(url), "GET");
  r->SetDownloadBuffer();
  return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const HttpForm& form) {
  auto r = Create(std::move(url), "POST");
  r->SetUploadData(EncodeForm(form));
  r->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
  r->SetDownloadBuffer();
  return r;
}

bool HttpRequest::SameHeaderName(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

std::string HttpRequest::EncodeForm(const HttpForm& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    if (!out.empty()) out += '&';
    PercentEncode(out, name);
    out += '=';
    PercentEncode(out, value);
  }
  return out;
}

bool HttpRequest::CheckUnsent(const char* what) const {
  if (!sent_) return true;
  Debug::LogError(std::string("HttpRequest: ") + what + " after the request was sent");
  return false;
}

bool HttpRequest::SetRequestHeader(std::string name, std::string value) {
  if (!CheckUnsent("SetRequestHeader")) return false;
  // all_of is true for an empty range, so the empty name needs its own test.
  bool nameOk = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return IsTokenChar(c);
  });
  // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
  bool valueOk = value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
  if (!nameOk || !valueOk) {
    Debug::LogError("HttpRequest: refused header \"" + (nameOk ? name : std::string("?")) +
                    "\": invalid characters");
    return false;
  }
  // A repeated name replaces the value but keeps the first spelling and position, so setting
  // "accept" after "Accept" still sends one "Accept" header.
  for (auto& [n, v] : requestHeaders_) {
    if (SameHeaderName(n, name)) {
      v = std::move(value);
      return true;
    }
  }
  requestHeaders_.emplace_back(std::move(name), std::move(value));
  return true;
}

void HttpRequest::SetUploadData(std::string body) {
  // An empty body still sets the optional, and the transport tells that apart from no body when it
  // picks the curl method options.
  if (CheckUnsent("SetUploadData")) upload_ = std::move(body);
}

void HttpRequest::SetDownloadBuffer() {
  if (CheckUnsent("SetDownloadBuffer")) download_ = Download::Buffer;
}

void HttpRequest::SetDownloadFile(std::filesystem::path path) {
  if (!CheckUnsent("SetDownloadFile")) return;
  download_ = Download::File;
  downloadPath_ = std::move(path);
  downloadDirect_ = false;
}

void HttpRequest::SetDownloadFileDirect(std::filesystem::path path) {
  if (!CheckUnsent("SetDownloadFileDirect")) return;
  download_ = Download::File;
  downloadPath_ = std::move(path);
  downloadDirect_ = true;
}

void HttpRequest::SetBodyMd5() {
  if (CheckUnsent("SetBodyMd5")) bodyMd5Wanted_ = true;
}

void HttpRequest::SetTimeout(int seconds) {
  if (CheckUnsent("SetTimeout")) timeout_ = std::max(0, seconds);
}

void HttpRequest::SetCertificateHandler(std::shared_ptr<CertificateHandler> handler) {
  if (CheckUnsent("SetCertificateHandler")) handler_ = std::move(handler);
}

std::shared_ptr<HttpRequestOperation> HttpRequest::SendWebRequest() {
  if (auto op = operation_.lock()) {
    Debug::LogError("HttpRequest: SendWebRequest called twice");
    return op;
  }
  // The first operation was dropped by its holders, so a new one takes its place. It completes at
  // once if the result is in; otherwise Finish finds it through operation_.
  if (sent_) {
    Debug::LogError("HttpRequest: SendWebRequest called twice");
    auto op = std::make_shared<HttpRequestOperation>(shared_from_this());
    if (done_) op->Complete();
    operation_ = op;
    return op;
  }
  sent_ = true;
  auto op = std::make_shared<HttpRequestOperation>(shared_from_this());
  operation_ = op;
  // Aborted before sending: no transfer is made, but the completion still goes through the job
  // queue, so it arrives later like any other.
  if (aborted_) {
    Completion c;
    c.error = "Request aborted";
    HttpTransport::PostCompletion(shared_from_this(), std::move(c));
  } else {
    HttpTransport::Instance().Start(shared_from_this());
  }
  return op;
}

void HttpRequest::Abort() {
  if (done_ || aborted_) return;
  aborted_ = true;
  // This only asks the transport to stop; done_ changes when the completion arrives. An unsent
  // request just keeps the flag for SendWebRequest.
  if (sent_ && transferId_ != 0) HttpTransport::Instance().Abort(transferId_);
}

void HttpRequest::Dispose() {
  if (sent_ && !done_) Abort();
  if (handler_) handler_->Dispose();
  data_.clear();
  data_.shrink_to_fit();
}

void HttpRequest::Finish(Completion c) {
  if (done_) return;
  result_ = c.result;
  error_ = std::move(c.error);
  errorDetail_ = std::move(c.errorDetail);
  responseCode_ = c.responseCode;
  responseHeaders_ = std::move(c.headers);
  data_ = std::move(c.data);
  bodyMd5_ = result_ == HttpResult::Success ? std::move(c.bodyMd5) : std::string();
  done_ = true;
  if (auto op = operation_.lock()) op->Complete();
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
  for (const auto& [n, v] : responseHeaders_)
    if (SameHeaderName(n, name)) return v;
  return std::nullopt;
}

float HttpRequest::DownloadProgress() const {
  if (done_) return 1.0f;
  std::uint64_t total = expected_.load(std::memory_order_relaxed);
  // Zero means the length is not known, and it must not reach the division.
  if (total == 0) return 0.0f;
  double p = static_cast<double>(DownloadedBytes()) / static_cast<double>(total);
  // With 300 of 400 bytes this gives 0.75. The cap covers a count that runs past the announced
  // length.
  return static_cast<float>(std::min(p, 1.0));
}

}  // namespace platform
