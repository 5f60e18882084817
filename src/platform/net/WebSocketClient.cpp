#include "platform/net/WebSocketClient.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <optional>

#include "platform/JobQueue.h"
#include "platform/net/NetworkThread.h"

namespace platform::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {
enum Kind { kOpen, kMessage, kError, kClosed };

struct ParsedUrl {
  bool secure = false;
  std::string host;
  std::string port;
  std::string target;
};

std::optional<ParsedUrl> ParseUrl(const std::string& url) {
  ParsedUrl p;
  std::string rest;
  if (url.rfind("ws://", 0) == 0) {
    rest = url.substr(5);
  } else if (url.rfind("wss://", 0) == 0) {
    p.secure = true;
    rest = url.substr(6);
  } else {
    return std::nullopt;
  }
  size_t slash = rest.find_first_of("/?");
  std::string authority = rest.substr(0, slash);
  p.target = slash == std::string::npos ? "/" : rest.substr(slash);
  if (!p.target.empty() && p.target[0] == '?') p.target = "/" + p.target;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return std::nullopt;
    p.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return std::nullopt;
      p.port = authority.substr(close + 2);
    }
  } else {
    size_t colon = authority.rfind(':');
    p.host = authority.substr(0, colon);
    if (colon != std::string::npos) p.port = authority.substr(colon + 1);
  }
  if (p.host.empty()) return std::nullopt;
  if (p.port.empty()) p.port = p.secure ? "443" : "80";
  return p;
}
}  // namespace

// Network-thread side of one client; holds the client weakly.
struct WebSocketClient::Session : std::enable_shared_from_this<WebSocketClient::Session> {
  explicit Session(std::weak_ptr<WebSocketClient> c) : client(std::move(c)) {}
  virtual ~Session() = default;
  virtual void Start(ParsedUrl url) = 0;
  virtual void Close() = 0;
  virtual void Send(std::vector<uint8_t> data) = 0;

  void Post(int kind, std::vector<uint8_t> data = {}, std::string error = {}) {
    if (kind == kClosed) {
      if (closedPosted) return;
      closedPosted = true;
    }
    MainThreadJobs().Post([c = client, kind, data = std::move(data), error = std::move(error)]() mutable {
      if (auto self = c.lock()) self->Deliver(kind, std::move(data), error);
    });
  }
  void Fail(const beast::error_code& ec) {
    if (!closing && ec != websocket::error::closed) Post(kError, {}, ec.message());
    Post(kClosed);
  }

  std::weak_ptr<WebSocketClient> client;
  bool closedPosted = false;
  bool closing = false;
  bool open = false;
};

namespace {

template <class Ws>
struct SessionImpl : WebSocketClient::Session {
  template <class... A>
  SessionImpl(std::weak_ptr<WebSocketClient> c, A&&... a)
      : Session(std::move(c)), resolver(NetworkContext()), ws(std::forward<A>(a)...) {}

  static constexpr bool kSecure = !std::is_same_v<Ws, websocket::stream<beast::tcp_stream>>;

  void Start(ParsedUrl u) override {
    url = std::move(u);
    resolver.async_resolve(url.host, url.port, [self = Self()](beast::error_code ec, tcp::resolver::results_type r) {
      if (ec || self->closing) return self->Fail(ec ? ec : asio::error::operation_aborted);
      beast::get_lowest_layer(self->ws).async_connect(r, [self](beast::error_code ec2, tcp::endpoint) {
        if (ec2 || self->closing) return self->Fail(ec2 ? ec2 : asio::error::operation_aborted);
        self->AfterConnect();
      });
    });
  }

  void AfterConnect() {
    if constexpr (kSecure) {
      auto& tls = ws.next_layer();
      if (!SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str()))
        return Fail(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
      tls.set_verify_mode(asio::ssl::verify_peer);
      tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
      tls.async_handshake(asio::ssl::stream_base::client, [self = Self()](beast::error_code ec) {
        if (ec || self->closing) return self->Fail(ec ? ec : asio::error::operation_aborted);
        self->Upgrade();
      });
    } else {
      Upgrade();
    }
  }

  void Upgrade() {
    ws.binary(true);
    std::string hostHeader = url.host + ":" + url.port;
    ws.async_handshake(hostHeader, url.target, [self = Self()](beast::error_code ec) {
      if (ec || self->closing) return self->Fail(ec ? ec : asio::error::operation_aborted);
      self->open = true;
      self->Post(kOpen);
      self->ReadNext();
      self->WriteNext();
    });
  }

  void ReadNext() {
    ws.async_read(buffer, [self = Self()](beast::error_code ec, size_t) {
      if (ec) return self->Fail(ec);
      auto data = self->buffer.data();
      const uint8_t* p = static_cast<const uint8_t*>(data.data());
      self->Post(kMessage, std::vector<uint8_t>(p, p + data.size()));
      self->buffer.consume(self->buffer.size());
      self->ReadNext();
    });
  }

  void Send(std::vector<uint8_t> data) override {
    if (closing) return;
    writes.push_back(std::move(data));
    if (writes.size() == 1 && open) WriteNext();
  }

  void WriteNext() {
    if (writes.empty() || writing) return;
    writing = true;
    ws.async_write(asio::buffer(writes.front()), [self = Self()](beast::error_code ec, size_t) {
      self->writing = false;
      self->writes.pop_front();
      if (ec) {
        self->writes.clear();
        return;  // the read side reports the loss
      }
      self->WriteNext();
    });
  }

  void Close() override {
    if (closing) return;
    closing = true;
    writes.clear();
    if (!open) {
      beast::error_code ec;
      resolver.cancel();
      beast::get_lowest_layer(ws).socket().close(ec);
      return;
    }
    ws.async_close(websocket::close_code::normal, [self = Self()](beast::error_code) {
      // The pending read ends with the close and reports it.
      beast::error_code ec;
      beast::get_lowest_layer(self->ws).socket().close(ec);
    });
  }

  std::shared_ptr<SessionImpl> Self() { return std::static_pointer_cast<SessionImpl>(shared_from_this()); }

  ParsedUrl url;
  tcp::resolver resolver;
  Ws ws;
  beast::flat_buffer buffer;
  std::deque<std::vector<uint8_t>> writes;
  bool writing = false;
};

asio::ssl::context& TlsContext() {
  static asio::ssl::context ctx = [] {
    asio::ssl::context c(asio::ssl::context::tls_client);
    c.set_default_verify_paths();
    c.set_verify_mode(asio::ssl::verify_peer);
    return c;
  }();
  return ctx;
}

using PlainWs = websocket::stream<beast::tcp_stream>;
using SecureWs = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

}  // namespace

WebSocketClient::WebSocketClient(std::string url) : url_(std::move(url)) {}

std::shared_ptr<WebSocketClient> WebSocketClient::Create(std::string url) {
  return std::shared_ptr<WebSocketClient>(new WebSocketClient(std::move(url)));
}

WebSocketClient::~WebSocketClient() {
  if (session_) asio::post(NetworkContext(), [s = session_] { s->Close(); });
}

void WebSocketClient::ConnectAsync() {
  if (connectStarted_) return;
  connectStarted_ = true;
  state_ = WebSocketState::Connecting;
  auto url = ParseUrl(url_);
  std::weak_ptr<WebSocketClient> self = weak_from_this();
  if (!url) {
    MainThreadJobs().Post([self] {
      if (auto c = self.lock()) {
        c->Deliver(kError, {}, "unsupported WebSocket URL");
        c->Deliver(kClosed, {}, {});
      }
    });
    return;
  }
  if (url->secure)
    session_ = std::make_shared<SessionImpl<SecureWs>>(self, NetworkContext(), TlsContext());
  else
    session_ = std::make_shared<SessionImpl<PlainWs>>(self, NetworkContext());
  asio::post(NetworkContext(), [s = session_, u = *url]() mutable { s->Start(std::move(u)); });
}

void WebSocketClient::CloseAsync() {
  if (state_ == WebSocketState::Closed || state_ == WebSocketState::Closing) return;
  state_ = WebSocketState::Closing;
  if (session_) asio::post(NetworkContext(), [s = session_] { s->Close(); });
}

void WebSocketClient::SendAsync(std::vector<uint8_t> data) {
  if (!session_ || state_ != WebSocketState::Open) return;
  asio::post(NetworkContext(), [s = session_, d = std::move(data)]() mutable { s->Send(std::move(d)); });
}

void WebSocketClient::Deliver(int kind, std::vector<uint8_t> data, const std::string& error) {
  // Keeps the client alive while a handler drops its last owner.
  auto keep = shared_from_this();
  switch (kind) {
    case kOpen:
      if (state_ != WebSocketState::Connecting) return;
      state_ = WebSocketState::Open;
      if (OnOpen) OnOpen();
      break;
    case kMessage:
      if (state_ != WebSocketState::Open) return;
      if (OnMessage) OnMessage(std::move(data));
      break;
    case kError:
      if (OnError) OnError(error);
      break;
    case kClosed:
      if (state_ == WebSocketState::Closed) return;
      state_ = WebSocketState::Closed;
      if (OnClose) OnClose();
      break;
  }
}

}  // namespace platform::net
