#include "network/utils/NetworkManager.h"

#include <exception>
#include <mutex>

#include "core/CoUtil.h"
#include "platform/Log.h"
#include "platform/Redact.h"

namespace Quor::Utils {
namespace {

using platform::HttpRequest;
using platform::HttpResult;

std::mutex gFactoryMu;
NetworkManager::CertificateHandlerFactory gHandlerFactory;

// A failed request's error text. Anything but success fails, a
// data-processing error included, which has a text of its own when the
// request gave none.
std::string FailureText(const HttpRequest& r) {
  if (r.Error().empty() && r.Result() == HttpResult::DataProcessingError) return "data processing error";
  return r.Error();
}

bool Failed(const HttpRequest& r) { return r.Result() != HttpResult::Success; }

// The URL for a log line: the query may carry tokens.
std::string LoggedUrl(const std::string& url) {
  auto q = url.find('?');
  if (q == std::string::npos) return url;
  return url.substr(0, q) + "?" + platform::Redact(std::string_view(url).substr(q + 1));
}

void Invoke(const NetworkManager::Callback& callback, const std::optional<std::string>& error,
            const std::string& text) {
  if (!callback) return;
  try {
    callback(error, text);
  } catch (const std::exception& e) {
    // The requests never raise to their callers; a failing callback is logged.
    platform::Debug::LogException(e);
  }
}

}  // namespace

void NetworkManager::SetCertificateHandlerFactory(CertificateHandlerFactory factory) {
  std::lock_guard lock(gFactoryMu);
  gHandlerFactory = std::move(factory);
}

std::shared_ptr<platform::CertificateHandler> NetworkManager::MakeCertificateHandler() {
  std::lock_guard lock(gFactoryMu);
  return gHandlerFactory ? gHandlerFactory() : nullptr;
}

platform::HttpForm NetworkManager::ParseForm(std::string_view data) {
  platform::HttpForm form;
  size_t start = 0;
  while (start <= data.size()) {
    size_t amp = data.find('&', start);
    std::string_view item = data.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    size_t eq = item.find('=');
    if (eq != std::string_view::npos) {
      std::string_view value = item.substr(eq + 1);
      value = value.substr(0, value.find('='));
      form.emplace_back(std::string(item.substr(0, eq)), std::string(value));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return form;
}

std::string NetworkManager::PostErrorText(const std::string& error, long code) {
  if (error.empty()) return "http error: " + std::to_string(code);
  if (code == 0) return error;
  return error + ". http error: " + std::to_string(code);
}

std::string NetworkManager::ToPrettyString(const platform::HttpHeaders& headers) {
  if (headers.empty()) return "null";
  std::string out = "{";
  for (const auto& [name, value] : headers) out += " " + name + "=" + platform::Redact(value) + " ";
  out += "}";
  return out;
}

void NetworkManager::Get(const std::string& url, Callback callback) {
  Quor::CoUtil::StartCoroutine(GetRoutine(url, PostTimeout, std::move(callback)));
}

void NetworkManager::Post(const std::string& url, const std::string& data, Callback callback) {
  Quor::CoUtil::StartCoroutine(PostRoutine(url, data, PostTimeout, std::move(callback)));
}

void NetworkManager::PostJson(const std::string& url, const std::string& jsonParam, Callback callback,
                              int customTimeout) {
  Quor::CoUtil::StartCoroutine(DoPostJson(url, jsonParam, std::move(callback), customTimeout));
}

std::shared_ptr<HttpRequest> NetworkManager::GetPostRequest(const std::string& url, const std::string& data) {
  auto request = HttpRequest::Create(url, "POST");
  if (!data.empty()) request->SetUploadData(data);
  request->SetRequestHeader("Content-Type", "application/json;charset=utf-8");
  request->SetDownloadBuffer();
  request->SetCertificateHandler(MakeCertificateHandler());
  return request;
}

platform::Routine NetworkManager::DoPostJson(std::string url, std::string data, Callback callback,
                                             int customTimeout) {
  auto request = GetPostRequest(url, data);
  request->SetTimeout(customTimeout);
  return PostJsonRoutine(std::move(request), std::move(callback));
}

platform::Routine NetworkManager::GetRoutine(std::string url, int timeout, Callback callback) {
  auto request = HttpRequest::Get(url);
  request->SetTimeout(timeout);
  auto op = request->SendWebRequest();
  while (!op->IsDone()) co_yield op;  // a runner that resumes early finds it still waiting
  if (Failed(*request)) {
    std::string error = FailureText(*request);
    platform::Debug::Log(error);
    Invoke(callback, error, request->Text());
  } else {
    Invoke(callback, std::nullopt, request->Text());
  }
  request->Dispose();
}

platform::Routine NetworkManager::PostRoutine(std::string url, std::string data, int timeout, Callback callback) {
  auto request = HttpRequest::PostForm(url, ParseForm(data));
  request->SetCertificateHandler(MakeCertificateHandler());
  request->SetTimeout(timeout);
  auto op = request->SendWebRequest();
  while (!op->IsDone()) co_yield op;
  if (Failed(*request)) {
    std::string error = FailureText(*request);
    platform::Debug::Log(error);
    Invoke(callback, error, request->Text());
  } else {
    Invoke(callback, std::string(), request->Text());
  }
  request->Dispose();
}

platform::Routine NetworkManager::PostJsonRoutine(std::shared_ptr<HttpRequest> request, Callback callback) {
  auto op = request->SendWebRequest();
  while (!op->IsDone()) co_yield op;
  std::string error;
  if (Failed(*request)) {
    std::string text = FailureText(*request);
    long code = request->ResponseCode();
    platform::Debug::Log("POST ERROR code: " + std::to_string(code) + ", err: " + text +
                         ", header: " + ToPrettyString(request->ResponseHeaders()) +
                         ", url: " + LoggedUrl(request->Url()));
    error = PostErrorText(text, code);
  }
  Invoke(callback, error, request->Text());
  request->Dispose();
}

}  // namespace Quor::Utils
