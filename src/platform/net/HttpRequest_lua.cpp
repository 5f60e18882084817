// Web requests as the scripts reach them (for example the unsent POST of
// Quor.Utils.NetworkManager.GetPostRequest).
#include "platform/lua/LuaBind.h"
#include "platform/net/HttpRequest.h"

QUOR_LUA_BINDING(EngineHttpRequest) {
  using platform::HttpRequest;
  using platform::HttpRequestOperation;
  Enum<platform::HttpResult>("Engine.Networking.HttpRequest.Result")
      .Value("InProgress", platform::HttpResult::InProgress)
      .Value("Success", platform::HttpResult::Success)
      .Value("ConnectionError", platform::HttpResult::ConnectionError)
      .Value("ProtocolError", platform::HttpResult::ProtocolError)
      .Value("DataProcessingError", platform::HttpResult::DataProcessingError);
  Class<HttpRequestOperation>("Engine.Networking.HttpRequestOperation")
      .Property("webRequest", &HttpRequestOperation::Request)
      .Property("isDone", [](const HttpRequestOperation& o) { return o.IsDone(); })
      .Property("progress", &HttpRequestOperation::Progress);
  Class<HttpRequest>("Engine.Networking.HttpRequest")
      .Property("url", &HttpRequest::Url)
      .Property("method", &HttpRequest::Method)
      .Property("timeout", &HttpRequest::Timeout, &HttpRequest::SetTimeout)
      .Property("uploadData", &HttpRequest::UploadData)
      .Property("isDone", &HttpRequest::IsDone)
      .Property("result", &HttpRequest::Result)
      .Property("error", &HttpRequest::Error)
      .Property("responseCode", &HttpRequest::ResponseCode)
      .Property("text", &HttpRequest::Text)
      .Property("downloadProgress", &HttpRequest::DownloadProgress)
      .Method("SetRequestHeader", &HttpRequest::SetRequestHeader)
      .Method("GetRequestHeader",
              [](const HttpRequest& r, const std::string& name) -> std::optional<std::string> {
                for (const auto& [n, v] : r.RequestHeaders())
                  if (HttpRequest::SameHeaderName(n, name)) return v;
                return std::nullopt;
              })
      .Method("GetResponseHeader", &HttpRequest::GetResponseHeader)
      .Method("SendWebRequest", &HttpRequest::SendWebRequest)
      .Method("Abort", &HttpRequest::Abort)
      .Method("Dispose", &HttpRequest::Dispose);
}
