#pragma once
// HTTP GET, form POST and JSON POST for the scripts and the update check.
// Each request runs as a routine on the shared runner; its callback runs on
// the main thread once the request has finished, with the body in every case.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/Routine.h"
#include "platform/net/HttpRequest.h"

namespace Quor::Utils {

class NetworkManager : public Singleton<NetworkManager> {
 public:
  // (error, text). Get reports success with a null error, Post and PostJson
  // with an empty one.
  using Callback = std::function<void(const std::optional<std::string>& error, const std::string& text)>;
  using CertificateHandlerFactory = std::function<std::shared_ptr<platform::CertificateHandler>()>;

  // Time-out in seconds of Get and Post.
  int PostTimeout = 4;

  void Get(const std::string& url, Callback callback);
  void Post(const std::string& url, const std::string& data, Callback callback);
  void PostJson(const std::string& url, const std::string& jsonParam, Callback callback, int customTimeout);
  // The JSON-POST routine itself, for callers that run it on their own.
  platform::Routine DoPostJson(std::string url, std::string data, Callback callback, int customTimeout);
  // The JSON POST of DoPostJson, unsent and without a time-out.
  std::shared_ptr<platform::HttpRequest> GetPostRequest(const std::string& url, const std::string& data);

  // The form of a Post data text: items split on "&", each on "="; the
  // first part names the field, the second is its value, further parts are
  // dropped and nothing is URL-decoded ("a=1=2" gives a = 1). An item
  // without "=" is skipped.
  static platform::HttpForm ParseForm(std::string_view data);
  // The error a failed PostJson reports: "http error: N" without error
  // text, the text alone at status 0, else the text + ". http error: N".
  static std::string PostErrorText(const std::string& error, long code);

  // The handler attached to Post and PostJson requests. The hot update
  // installs its own (this layer cannot name it); without one the requests
  // still get the normal validation.
  static void SetCertificateHandlerFactory(CertificateHandlerFactory factory);

 private:
  static std::shared_ptr<platform::CertificateHandler> MakeCertificateHandler();
  static platform::Routine GetRoutine(std::string url, int timeout, Callback callback);
  static platform::Routine PostRoutine(std::string url, std::string data, int timeout, Callback callback);
  static platform::Routine PostJsonRoutine(std::shared_ptr<platform::HttpRequest> request, Callback callback);
  // The response headers for the error log, values redacted.
  static std::string ToPrettyString(const platform::HttpHeaders& headers);
};

}  // namespace Quor::Utils
