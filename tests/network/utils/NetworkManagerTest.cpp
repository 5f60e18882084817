/*
 * Drives the HTTP manager against a loopback server and checks three sides of each exchange: what
 * the callback received, what the server saw and what was logged. A typical test starts a request
 * with a callback from Record, then calls Wait, which ticks runtime frames until the callback has
 * run. The manager is a singleton, so the fixture clears it before and after each test. Success is
 * a null error for Get but an empty string for Post and PostJson; checks that use
 * value_or("<null>") keep the two apart.
 */
#include "network/utils/NetworkManager.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/CoUtil.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Redact.h"
#include "platform/Runtime.h"
#include "support/LoopbackHttp.h"

using Quor::Utils::NetworkManager;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;

namespace {

// Holds what one callback delivered. Record fills it by reference, so it must outlive the request;
// calls at 0 and frame at -1 mean that nothing has arrived yet.
struct Answer {
  int calls = 0;
  std::optional<std::string> error;
  std::string text;
  int frame = -1;
  std::thread::id thread;
};

class NetworkManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("got:" + req.body, "text/plain");
    });
    s.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      // This cookie gives the failed request a header value that must not show up in clear in the
      // log line.
      res.set_header("Set-Cookie", "session=topsecretvalue123");
      res.set_content("server says no", "text/plain");
    });
    s.Post("/stall", server.StallingHandler());
    s.Get("/stall", server.StallingHandler());
    // The routes are all registered before the server starts, so no request can arrive ahead of
    // its handler.
    server.Start();

    NetworkManager::Clear();
  }
  void TearDown() override { NetworkManager::Clear(); }

  void Frame() { rt.Tick(1.0f / 60); }

  // The returned callback raises calls before it copies the result, so a repeated run shows in the
  // count while the other fields keep the latest values. Frame and thread are read inside the
  // callback, because they must describe where it ran.
  NetworkManager::Callback Record(Answer& a) {
    return [this, &a](const std::optional<std::string>& error, const std::string& text) {
      ++a.calls;
      a.error = error;
      a.text = text;
      a.frame = rt.FrameNumber();
      a.thread = std::this_thread::get_id();
    };
  }

  // With several requests in flight, the answers can be waited for in turn: one that came in
  // during an earlier Wait already meets the condition. A failed ASSERT leaves only this method,
  // so the calling test still goes on to its own checks.
  void Wait(const Answer& a) {
    ASSERT_TRUE(PumpUntil([&] { return a.calls > 0; }, [&] { Frame(); })) << "callback never ran";
    // A few more frames: the callback must not run again.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(a.calls, 1);
  }

  // Members are destroyed in reverse order, so the server goes away before the runtime does.
  platform::Runtime rt;
  LoopbackHttpServer server;
};

TEST_F(NetworkManagerTest, GetCallsBackOnceOnTheMainThreadInALaterFrame) {
  Answer a;
  Frame();
  // Taken before the call, so that a larger a.frame proves the callback ran in a later frame and
  // not merely after Get returned.
  int callFrame = rt.FrameNumber();
  NetworkManager::Inst().Get(server.Url("/hello"), Record(a));
  EXPECT_EQ(a.calls, 0);
  Wait(a);
  EXPECT_FALSE(a.error.has_value());  // success is a null error for Get
  EXPECT_EQ(a.text, "hi");
  EXPECT_GT(a.frame, callFrame);
  // No routine may be left running once the request has ended.
  EXPECT_EQ(Quor::CoUtil::Count(), 0u);
  EXPECT_EQ(a.thread, std::this_thread::get_id());
}

TEST_F(NetworkManagerTest, FailuresPassErrorAndBodyAndAreLogged) {
  platform::LogCapture log;
  Answer missing, refused, empty;
  // Three different failures: a page the server answers with 404, a scheme that is refused and an
  // empty address. Only the first reaches the server, hence the single recorded request at the
  // end.
  NetworkManager::Inst().Get(server.Url("/missing"), Record(missing));
  NetworkManager::Inst().Post("file:///etc/passwd", "a=1", Record(refused));
  NetworkManager::Inst().Get("", Record(empty));
  Wait(missing);
  Wait(refused);
  Wait(empty);
  EXPECT_EQ(missing.error.value_or("<null>"), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing.text, "no such page");
  EXPECT_EQ(refused.error.value_or("<null>"), "Unsupported protocol");
  EXPECT_EQ(empty.error.value_or("<null>"), "invalid url");
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "HTTP/1.1 404 Not Found"));
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(NetworkManagerTest, PostSplitsTheDataIntoFormFields) {
  struct Case {
    std::string data;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  // Items are split at "&" and then at "=". For "x&b=2&&" that gives "x", "b=2" and two empty
  // items; only "b=2" has a "=", so one field is sent.
  const Case cases[] = {
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=1=2", {{"a", "1"}}},  // a third part is dropped
      {"", {}},
      {"x", {}},                 // an item without "=" is skipped
      {"x&b=2&&", {{"b", "2"}}},
      {"k=中文&e=", {{"k", "中文"}, {"e", ""}}},
      {"p=a%26b", {{"p", "a%26b"}}},  // no URL decoding
  };
  for (const Case& c : cases) {
    // The server keeps its requests across the loop, so growth by exactly one shows that back()
    // belongs to this case.
    size_t before = server.Requests().size();
    Answer a;
    NetworkManager::Inst().Post(server.Url("/echo"), c.data, Record(a));
    Wait(a);
    EXPECT_EQ(a.error.value_or("<null>"), "") << c.data;  // success is "" for Post
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), before + 1);
    const auto& req = seen.back();
    EXPECT_EQ(req.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The loop below looks fields up by name and would miss an extra one; the count catches it.
    EXPECT_EQ(req.params.size(), c.fields.size()) << c.data;
    for (const auto& [name, value] : c.fields)
      EXPECT_EQ(req.Param(name), std::vector<std::string>{value}) << c.data;
  }
}

TEST_F(NetworkManagerTest, PostJsonSendsTheTextWithTheJsonContentType) {
  // The empty second body checks that a request without content still goes out as a POST, with a
  // Content-Length of 0.
  for (std::string body : {std::string("{\"uniqId\":\"p1\",\"n\":[1,2]}"), std::string()}) {
    Answer a;
    NetworkManager::Inst().PostJson(server.Url("/echo"), body, Record(a), 5);
    Wait(a);
    EXPECT_EQ(a.error.value_or("<null>"), "");
    EXPECT_EQ(a.text, "got:" + body);
    auto req = server.Requests().back();
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, body);
    EXPECT_EQ(req.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(req.Header("Content-Length"), std::to_string(body.size()));
  }
}

TEST_F(NetworkManagerTest, PostJsonErrorStatusIsReportedAndLoggedRedacted) {
  platform::LogCapture log;
  Answer a;
  // The query carries a second value to hide, next to the cookie that /fail sets.
  std::string url = server.Url("/fail") + "?token=abcdef0123456789";
  NetworkManager::Inst().PostJson(url, "{}", Record(a), 5);
  Wait(a);
  EXPECT_EQ(a.error.value_or("<null>"), "HTTP/1.1 500 Internal Server Error. http error: 500");
  EXPECT_EQ(a.text, "server says no");

  auto lines = log.Texts(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_TRUE(line.starts_with("POST ERROR code: 500, err: HTTP/1.1 500 Internal Server Error, header: {"))
      << line;
  // The expected text is built with Redact itself, so the test does not depend on how a hidden
  // value is written.
  EXPECT_NE(line.find(" Set-Cookie=" + platform::Redact("session=topsecretvalue123") + " "), std::string::npos)
      << line;
  EXPECT_TRUE(line.ends_with("}, url: " + server.Url("/fail") + "?" + platform::Redact("token=abcdef0123456789")))
      << line;
  // If Redact gave its input back unchanged, the checks above would still pass; these two would
  // not.
  EXPECT_EQ(line.find("topsecretvalue123"), std::string::npos);
  EXPECT_EQ(line.find("abcdef0123456789"), std::string::npos);
}

TEST_F(NetworkManagerTest, TimeOutsEndTheRequest) {
  platform::LogCapture log;
  Answer json, get;
  // PostJson takes its limit as the last argument, while for Get the test sets PostTimeout. Both
  // requests run at the same time, so the order of the waits does not matter.
  NetworkManager::Inst().PostJson(server.Url("/stall"), "{}", Record(json), 1);
  NetworkManager::Inst().PostTimeout = 1;
  NetworkManager::Inst().Get(server.Url("/stall"), Record(get));
  Wait(json);
  Wait(get);
  EXPECT_EQ(json.error.value_or("<null>"), "Request timeout");  // status 0: the text alone
  EXPECT_EQ(get.error.value_or("<null>"), "Request timeout");
  EXPECT_TRUE(log.Contains(platform::LogType::Log,
                           "POST ERROR code: 0, err: Request timeout, header: null, url: "));
}

TEST_F(NetworkManagerTest, PostErrorTextRules) {
  struct Case {
    std::string error;
    long code;
    std::string expected;
  };
  // Text and code are joined with ". ", and an empty text drops that separator too. Code 0 adds
  // nothing to a text, but with no text it still yields "http error: 0", so a failure is not
  // mistaken for the empty string that means success.
  const Case cases[] = {
      {"E", 500, "E. http error: 500"},
      {"", 500, "http error: 500"},
      {"Request timeout", 0, "Request timeout"},
      {"", 0, "http error: 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NetworkManager::PostErrorText(c.error, c.code), c.expected);
}

TEST_F(NetworkManagerTest, GetPostRequestIsUnsentAndHasNoTimeOut) {
  auto req = NetworkManager::Inst().GetPostRequest(server.Url("/echo"), "{\"a\":1}");
  EXPECT_FALSE(req->IsSent());
  EXPECT_EQ(req->Method(), "POST");
  EXPECT_EQ(req->Timeout(), 0);
  EXPECT_EQ(req->UploadData().value_or(""), "{\"a\":1}");
  // An empty body leaves the upload data unset instead of storing an empty string.
  EXPECT_FALSE(NetworkManager::Inst().GetPostRequest(server.Url("/echo"), "")->UploadData().has_value());

  // DoPostJson is the same request, run by whoever runs the routine.
  Answer a;
  Quor::CoUtil::StartCoroutine(NetworkManager::Inst().DoPostJson(server.Url("/echo"), "[]", Record(a), 3));
  Wait(a);
  EXPECT_EQ(a.text, "got:[]");
  // The one request is the routine's; the two built by GetPostRequest above never went out.
  EXPECT_TRUE(server.Requests().size() == 1u);
}

TEST_F(NetworkManagerTest, CallerGoneMidRequestIsHarmless) {
  // The callback's owner is destroyed and the singleton itself dropped
  // while the request runs; the routine finishes on its own.
  auto owner = std::make_shared<platform::Object>("Owner");
  // The callback holds the owner weakly, so it does not keep it alive. sawOwner starts as true,
  // which means only a callback that ran and found the owner gone can make it false.
  std::weak_ptr<platform::Object> weak = owner;
  Answer a;
  bool sawOwner = true;
  NetworkManager::Inst().Get(server.Url("/hello"),
                             [&](const std::optional<std::string>& error, const std::string& text) {
                               auto o = weak.lock();
                               sawOwner = !platform::IsNull(o);
                               Record(a)(error, text);
                             });
  owner->MarkDestroyed();
  owner.reset();
  NetworkManager::Clear();
  Wait(a);
  EXPECT_FALSE(sawOwner);
  EXPECT_EQ(a.text, "hi");
}

TEST_F(NetworkManagerTest, AThrowingCallbackIsLoggedNotRaised) {
  platform::LogCapture log;
  bool called = false;
  NetworkManager::Inst().Get(server.Url("/hello"), [&](const std::optional<std::string>&, const std::string&) {
    // Set before the throw, because the pump below waits for this flag and would otherwise never
    // see it.
    called = true;
    throw std::runtime_error("script failed");
  });
  ASSERT_TRUE(PumpUntil([&] { return called; }, [&] { Frame(); }));
  Frame();
  EXPECT_TRUE(log.Contains("script failed"));
  EXPECT_EQ(Quor::CoUtil::Count(), 0u);
}

}  // namespace
