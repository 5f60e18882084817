#include "platform/net/HttpTransport.h"
#include "platform/net/ResponseHead.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/Files.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/TlsVerify.h"

namespace platform {

struct HttpTransport::Transfer {
  std::uint64_t id = 0;
  // Keeps the request alive, and with it the two counters pointed to below.
  std::shared_ptr<HttpRequest> request;
  std::atomic<std::uint64_t>* downloaded = nullptr;  // the request's counters
  std::atomic<std::uint64_t>* expected = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  // curl does not copy the body given through CURLOPT_POSTFIELDS, so it has to stay here unchanged
  // until the transfer ends.
  std::string upload;
  std::string host;
  std::shared_ptr<CertificateHandler> handler;

  HttpRequest::Download download = HttpRequest::Download::None;
  std::filesystem::path target;
  std::filesystem::path partial;  // the target itself when written directly
  bool direct = false;
  FILE* file = nullptr;
  std::optional<Md5> md5;  // the body's digest, when asked for
  bool writeFailed = false;
  bool rejectedByHandler = false;
  bool aborted = false;
  bool extraRoots = false;  // fixed at start: a cached store must never get them
  // Handler-carrying plain request sharing connections: it may follow
  // redirects over plain http only, and one that leads to https is run
  // again from the start on fresh connections.
  bool plainOnly = false;
  bool plainScheme = false;  // http: with no proxy in between

  std::string data;
  ResponseHead head;
  // curl writes here during the transfer. It starts empty so that the error detail is empty when
  // curl has nothing to say.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes before the header list it refers to. A handle that was added to the multi
  // handle must have been removed from it by now.
  ~Transfer() {
    if (file != nullptr) std::fclose(file);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

namespace {

using Transfer = HttpTransport::Transfer;

// Missing parent folders are made; null when the file cannot be created.
FILE* CreateFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  return std::fopen(path.c_str(), "wb");
}

// Opened here, at the first body byte (or at the end, for an empty body),
// only when the main thread could not create it before the hand-over.
bool OpenFile(Transfer* t) {
  if (t->file != nullptr) return true;
  if (t->writeFailed) return false;
  t->file = CreateFile(t->partial);
  if (t->file == nullptr) t->writeFailed = true;
  return t->file != nullptr;
}

// The main thread creates the file before the hand-over: file creation is
// the costliest step of a small download, and the worker is shared by all
// transfers. A failure is left to OpenFile, which reports it.
void PreOpenFile(Transfer* t) { t->file = CreateFile(t->partial); }

size_t OnWrite(char* ptr, size_t size, size_t count, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  size_t n = size * count;
  if (t->download == HttpRequest::Download::File) {
    if (!OpenFile(t) || std::fwrite(ptr, 1, n, t->file) != n) {
      t->writeFailed = true;
      return 0;  // ends the transfer
    }
  } else if (t->download == HttpRequest::Download::Buffer) {
    t->data.append(ptr, n);
  }
  if (t->md5) t->md5->Update(ptr, n);
  t->downloaded->fetch_add(n, std::memory_order_relaxed);
  return n;
}

size_t OnHeader(char* ptr, size_t size, size_t count, void* userp) {
  auto* t = static_cast<Transfer*>(userp);
  size_t n = size * count;
  const auto lengthBefore = t->head.contentLength;
  if (t->head.Add(std::string_view(ptr, n)) == ResponseHead::Line::NewResponse) {
    t->downloaded->store(0, std::memory_order_relaxed);
    t->expected->store(0, std::memory_order_relaxed);
  } else if (t->head.contentLength != lengthBefore) {
    // Known before the first body byte, so progress never reads 0 mid-body.
    t->expected->store(*t->head.contentLength, std::memory_order_relaxed);
  }
  return n;
}

int OnProgress(void* userp, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(userp);
  // curl gives 0 while the total is unknown, which must not wipe a length OnHeader has already
  // stored.
  if (dltotal > 0) t->expected->store(static_cast<std::uint64_t>(dltotal), std::memory_order_relaxed);
  return 0;
}

// Stands in for OpenSSL's own chain verification, so VerifyPeer has to run that verification
// itself. It is called on the worker thread, inside curl_multi_perform.
int OnVerifyPeer(X509_STORE_CTX* ctx, void* arg) {
  auto* t = static_cast<Transfer*>(arg);
  return TlsVerify::VerifyPeer(ctx, t->handler.get(), t->host, t->rejectedByHandler);
}

CURLcode OnSslContext(CURL*, void* sslctx, void* userp) {
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  if (static_cast<Transfer*>(userp)->extraRoots) TlsVerify::AddExtraRoots(SSL_CTX_get_cert_store(ctx));
  // Installed even without a handler; VerifyPeer then returns the plain chain result.
  SSL_CTX_set_cert_verify_callback(ctx, OnVerifyPeer, userp);
  return CURLE_OK;
}

// Folds many curl codes into a few short messages. curl's own wording reaches the caller
// separately, as the error detail.
const char* ConnectionErrorText(CURLcode rc) {
  switch (rc) {
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return "Unable to complete SSL connection";
    case CURLE_GOT_NOTHING: return "Received no data in response";
    case CURLE_TOO_MANY_REDIRECTS: return "Redirect limit exceeded";
    case CURLE_UNSUPPORTED_PROTOCOL: return "Unsupported protocol";
    case CURLE_SEND_ERROR: return "Failed to transmit data";
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return "Failed to receive data";
    case CURLE_URL_MALFORMAT: return "invalid url";
    default: return curl_easy_strerror(rc);
  }
}

// Refuses, before anything is sent, a URL we would not send. Gives the host
// for the certificate check.
bool CheckUrl(const std::string& url, std::string& host, std::string& scheme, std::string& error) {
  if (url.empty()) {
    error = "invalid url";
    return false;
  }
  CURLU* u = curl_url();
  bool ok = false;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    error = "invalid url";
  } else {
    char* sc = nullptr;
    char* h = nullptr;
    curl_url_get(u, CURLUPART_SCHEME, &sc, 0);
    curl_url_get(u, CURLUPART_HOST, &h, 0);
    std::string s = sc != nullptr ? sc : "";
    if (s != "http" && s != "https") {
      error = "Unsupported protocol";
    } else if (h == nullptr || *h == '\0') {
      error = "invalid url";
    } else {
      // The outputs are written only once every test has passed.
      host = h;
      scheme = s;
      ok = true;
    }
    // Both strings belong to the caller, and curl_free accepts null for a part that was not found.
    curl_free(sc);
    curl_free(h);
  }
  curl_url_cleanup(u);
  return ok;
}

constexpr long kFileBufferSize = 256 * 1024;
// Finished handles kept for later requests (their set-up is cleared).
constexpr size_t kIdleHandles = 8;

// Neither a reused connection nor one made for another request has run
// this request's handler.
void UseFreshConnections(CURL* e) {
  // The first option stops this transfer from taking a pooled connection, the second keeps its own
  // out of the pool afterwards.
  curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
}

// A proxy (possibly reached over TLS) is left to fresh connections.
bool ProxyConfigured() {
  // Only plain http is asked about, so https_proxy does not matter here. curl ignores an
  // upper-case HTTP_PROXY, so it is not listed either.
  for (const char* name : {"http_proxy", "all_proxy", "ALL_PROXY"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return true;
  }
  return false;
}

}  // namespace

HttpTransport& HttpTransport::Instance() {
  // The job queue is constructed first so it outlives the worker.
  static JobQueue& jobs = MainThreadJobs();
  (void)jobs;
  static HttpTransport transport;
  return transport;
}

HttpTransport::HttpTransport() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  // Started last, because Run uses multi_ straight away.
  worker_ = std::thread([this] { Run(); });
}

HttpTransport::~HttpTransport() {
  Shutdown();
  for (void* e : idle_) curl_easy_cleanup(static_cast<CURL*>(e));
  idle_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  curl_global_cleanup();
}

void HttpTransport::Shutdown() {
  {
    std::lock_guard lock(mu_);
    if (stop_) return;
    stop_ = true;
    stopping_.store(true, std::memory_order_release);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  if (worker_.joinable()) worker_.join();
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : running_) curl_multi_remove_handle(multi, t->easy);
  running_.clear();
  std::lock_guard lock(mu_);
  incoming_.clear();
}

void HttpTransport::Start(const std::shared_ptr<HttpRequest>& request) {
  static std::atomic<std::uint64_t> nextId{1};
  auto t = std::make_unique<Transfer>();
  t->id = nextId.fetch_add(1);
  t->request = request;
  t->downloaded = &request->downloaded_;
  t->expected = &request->expected_;
  request->transferId_ = t->id;

  std::string error;
  std::string scheme;
  if (!CheckUrl(request->url_, t->host, scheme, error)) {
    Debug::LogError("HttpRequest: refused, " + error);
    HttpRequest::Completion c;
    c.error = error;
    PostCompletion(request, std::move(c));
    return;
  }

  t->handler = request->handler_;
  t->download = request->download_;
  if (t->download == HttpRequest::Download::File) {
    t->target = request->downloadPath_;
    t->partial = t->target;
    t->direct = request->downloadDirect_;
    if (!t->direct) t->partial = Files::AsidePath(t->target, ".part" + std::to_string(t->id));
  }
  if (request->bodyMd5Wanted_) {
    try {
      t->md5.emplace();
    } catch (const std::exception&) {
      Debug::LogError("HttpRequest: MD5 unavailable, the body is not hashed");
    }
  }

  const std::string& method = request->method_;
  CURL* e = nullptr;
  {
    std::lock_guard lock(mu_);
    if (!idle_.empty()) {
      e = static_cast<CURL*>(idle_.back());
      idle_.pop_back();
    }
  }
  if (e == nullptr) e = curl_easy_init();
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request->timeout_));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Validation is never switched off; the handler can only refuse more.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, OnSslContext);
  curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, t.get());
  t->plainScheme = scheme == "http" && !ProxyConfigured();
  t->extraRoots = CertificateTrust::HasExtraRoots();
  if (t->extraRoots) {
    // A cached store would keep the extra roots for later requests.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
  }
  if (t->handler) {
    // A resumed session skips the certificate check, and with it the handler.
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    // A reused TLS connection skips the handshake too. A plain GET or HEAD
    // may share connections as long as it can never reach TLS; anything
    // else gets fresh connections throughout.
    const bool replayable = (method == "GET" || method == "HEAD") && !request->upload_;
    if (replayable && scheme == "http" && !ProxyConfigured()) {
      t->plainOnly = true;
      curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http");
    } else {
      UseFreshConnections(e);
    }
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  // Fewer, larger reads and file writes for downloads to disk.
  if (t->download == HttpRequest::Download::File) curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kFileBufferSize);

  if (request->upload_) t->upload = *request->upload_;
  if (method == "GET" && !request->upload_) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    if (method == "POST" || request->upload_) {
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->upload.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->upload.size()));
    }
    if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  // No "Expect: 100-continue" round trip for large bodies.
  t->headers = curl_slist_append(t->headers, "Expect:");
  for (const auto& [name, value] : request->requestHeaders_) {
    // curl drops a header given as "Name:"; "Name;" sends it empty.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (t->download == HttpRequest::Download::File) PreOpenFile(t.get());

  {
    std::lock_guard lock(mu_);
    if (stop_) {
      if (t->file != nullptr) {
        std::fclose(t->file);
        t->file = nullptr;
        Files::DiscardAside(t->partial);
      }
      return;
    }
    incoming_.push_back(std::move(t));
    handed_.store(true, std::memory_order_release);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Abort(std::uint64_t transferId) {
  {
    std::lock_guard lock(mu_);
    aborts_.push_back(transferId);
    handed_.store(true, std::memory_order_release);
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpTransport::Run() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> added;
    std::vector<std::uint64_t> aborts;
    // Nothing handed over: the frame loop's Start is not kept waiting.
    if (handed_.load(std::memory_order_acquire) || stopping_.load(std::memory_order_acquire)) {
      std::lock_guard lock(mu_);
      if (stop_) return;
      added.swap(incoming_);
      aborts.swap(aborts_);
      handed_.store(false, std::memory_order_relaxed);
    }
    for (auto& t : added) {
      curl_multi_add_handle(multi, t->easy);
      running_.push_back(std::move(t));
    }
    for (std::uint64_t id : aborts) {
      auto it = std::find_if(running_.begin(), running_.end(), [id](auto& t) { return t->id == id; });
      if (it == running_.end()) continue;  // already finished
      (*it)->aborted = true;
      curl_multi_remove_handle(multi, (*it)->easy);
      Finish(it->get(), CURLE_ABORTED_BY_CALLBACK);
      running_.erase(it);
    }

    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode rc = msg->data.result;
      curl_multi_remove_handle(multi, easy);
      auto it = std::find_if(running_.begin(), running_.end(), [easy](auto& t) { return t->easy == easy; });
      if (it == running_.end()) continue;
      if ((*it)->plainOnly && rc == CURLE_UNSUPPORTED_PROTOCOL && Restart(it->get())) continue;
      Finish(it->get(), rc);
      Recycle(it->get());
      running_.erase(it);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

void HttpTransport::Recycle(Transfer* t) {
  // Only a handle that never spoke TLS is kept: it carries no TLS session
  // that a later request with other trust settings could resume.
  if (!t->plainScheme || t->easy == nullptr) return;
  long redirects = 0;
  curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_COUNT, &redirects);
  if (!t->plainOnly && redirects != 0) return;
  curl_easy_reset(t->easy);
  std::lock_guard lock(mu_);
  if (stop_ || idle_.size() >= kIdleHandles) return;
  idle_.push_back(t->easy);
  t->easy = nullptr;
}

bool HttpTransport::Restart(Transfer* t) {
  // A redirect left plain http: the whole request runs again on fresh
  // connections, so every TLS handshake it makes runs the handler.
  t->plainOnly = false;
  UseFreshConnections(t->easy);
  curl_easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  t->errorBuffer[0] = '\0';
  t->head.Clear();
  t->data.clear();
  t->downloaded->store(0, std::memory_order_relaxed);
  t->expected->store(0, std::memory_order_relaxed);
  if (t->md5) t->md5->Final();  // a restarted body starts a new digest
  if (t->file != nullptr) {
    std::fclose(t->file);
    t->file = std::fopen(t->partial.c_str(), "wb");
    if (t->file == nullptr) {
      t->writeFailed = true;
      return false;
    }
  }
  return curl_multi_add_handle(static_cast<CURLM*>(multi_), t->easy) == CURLM_OK;
}

void HttpTransport::Finish(Transfer* t, int curlCode) {
  auto rc = static_cast<CURLcode>(curlCode);
  HttpRequest::Completion c;
  long code = 0;
  if (t->easy != nullptr) curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
  c.responseCode = code;
  c.headers = std::move(t->head.headers);
  c.data = std::move(t->data);
  c.errorDetail = t->errorBuffer;
  if (t->md5) c.bodyMd5 = t->md5->FinalHex();

  if (t->aborted) {
    c.result = HttpResult::ConnectionError;
    c.error = "Request aborted";
  } else if (t->writeFailed) {
    c.result = HttpResult::DataProcessingError;
    c.error = "Cannot write the downloaded file";
  } else if (rc != CURLE_OK) {
    c.result = HttpResult::ConnectionError;
    c.error = t->rejectedByHandler ? "Certificate rejected by the certificate handler"
                                   : ConnectionErrorText(rc);
  } else if (code >= 400) {
    c.result = HttpResult::ProtocolError;
    c.error = t->head.statusLine;
  } else {
    c.result = HttpResult::Success;
  }
  if (c.result == HttpResult::Success && t->download == HttpRequest::Download::File && !OpenFile(t)) {
    c.result = HttpResult::DataProcessingError;  // an empty body still makes its file
    c.error = "Cannot write the downloaded file";
  }

  if (t->file != nullptr) {
    bool closed = std::fclose(t->file) == 0;
    t->file = nullptr;
    if (!closed && c.result == HttpResult::Success) {
      c.result = HttpResult::DataProcessingError;
      c.error = "Cannot write the downloaded file";
    }
  }
  if (!t->partial.empty()) {
    std::error_code ec;
    if (c.result == HttpResult::Success && !t->direct && !Files::CommitAside(t->partial, t->target, ec)) {
      c.result = HttpResult::DataProcessingError;
      c.error = "Cannot write the downloaded file";
    }
    if (c.result != HttpResult::Success) Files::DiscardAside(t->partial);
  }
  PostCompletion(t->request, std::move(c));
}

namespace {
// Atomic because completions are posted from the network thread as well as from the sending one.
std::atomic<int> gDelayFrames{0};
}  // namespace

void HttpRequest::SetCompletionDelayFrames(int frames) { gDelayFrames = std::max(0, frames); }

void HttpTransport::PostCompletion(std::shared_ptr<HttpRequest> request, HttpRequest::Completion c) {
  // The shared pointer lets the completion pass from job to job without copying the body.
  PostAfter(std::move(request), std::make_shared<HttpRequest::Completion>(std::move(c)), gDelayFrames.load());
}

void HttpTransport::PostAfter(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpRequest::Completion> c,
                              int frames) {
  // A job posted while the queue runs waits for its next run: one frame each.
  MainThreadJobs().Post([request = std::move(request), c = std::move(c), frames]() mutable {
    // With frames at 2, the first job posts one with 1, that posts one with 0, and the third calls
    // Finish: two runs later than without a delay.
    if (frames > 0) PostAfter(std::move(request), std::move(c), frames - 1);
    else request->Finish(std::move(*c));
  });
}

}  // namespace platform
