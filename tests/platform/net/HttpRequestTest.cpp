/*
 * Exercises HttpRequest end to end against a loopback server that records the requests it
 * receives. An answer arrives off the main thread and is posted to MainThreadJobs; the operation
 * turns done only when that queue is run, so a test has to pump it before reading the final
 * result. Some routes hold their answer back until the test releases it, which makes timeouts,
 * aborts and half-finished downloads repeatable. Checks look at both ends: what the request object
 * reports and what the server saw.
 */
#include "platform/net/HttpRequest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"

using platform::HttpRequest;
using platform::HttpResult;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;

namespace {

// A failed ASSERT leaves only this helper. The calling test is marked as failed but carries on
// with its next statement.
void SendAndWait(const std::shared_ptr<HttpRequest>& req) {
  auto op = req->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); })) << "request never completed";
  ASSERT_TRUE(req->IsDone());
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string, so
// comparing with expected content also proves the file exists.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// GoogleTest builds a new fixture for each test, so every test has its own server and its request
// list starts empty.
class HttpRequestTest : public ::testing::Test {
 protected:
  // All routes are registered before Start, so no request can meet a half-configured server.
  void SetUp() override {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Token", "abc");
      res.set_content("hello world", "text/plain");
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
    });
    // The status comes from the path: /status/404 answers 404. The body is the same for every
    // code, so tests can check that an error body is still delivered.
    s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("failure body", "text/plain");
    });
    s.Get("/stall", server.StallingHandler());
    s.Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/to-file-scheme", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      std::string body(10 * 1024 * 1024, '\0');
      // Byte 0 is 7, byte 1 is 38, and the pattern repeats only after 256 bytes. A lost or shifted
      // piece therefore shows up as a mismatch unless the shift is a multiple of 256.
      for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 31 + 7) & 0xff);
      res.set_content(body, "application/octet-stream");
    });
    s.Get("/gz", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("Content-Encoding", "gzip");
      // The length is explicit because the literal contains a zero byte; built from the pointer
      // alone, the string would end there.
      res.set_content(std::string("\x1f\x8b\x08\x00not-really", 14), "application/octet-stream");
    });
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      // Declares 20 bytes in total. The call at offset 0 sends ten digits at once; the call at
      // offset 10 waits for the release and then sends ten letters, so a client can be observed at
      // exactly half.
      res.set_content_provider(20, "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset > 0) server.AwaitRelease();
                                 sink.write(offset == 0 ? "0123456789" : "abcdefghij", 10);
                                 return true;
                               });
    });
    s.Get("/trickle-chunked", [this](const httplib::Request&, httplib::Response& res) {
      // Same two halves, but without a total the server cannot tell when the body is over, so
      // sink.done() has to end it after the second half.
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        if (offset > 0) server.AwaitRelease();
        sink.write(offset == 0 ? "0123456789" : "abcdefghij", 10);
        if (offset > 0) sink.done();
        return true;
      });
    });
    server.Start();
  }

  LoopbackHttpServer server;
};

TEST_F(HttpRequestTest, GetDeliversBodyAndHeaders) {
  auto req = HttpRequest::Get(server.Url("/hello"));
  auto op = req->SendWebRequest();
  ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); }));

  EXPECT_EQ(req->Result(), HttpResult::Success);
  EXPECT_EQ(req->ResponseCode(), 200);
  EXPECT_EQ(req->Text(), "hello world");
  EXPECT_EQ(req->Error(), "");
  // Header lookup ignores case: the server sent "X-Token". A header that never came gives an empty
  // optional, not an empty string.
  EXPECT_EQ(req->GetResponseHeader("x-token").value_or(""), "abc");
  EXPECT_FALSE(req->GetResponseHeader("X-Missing").has_value());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  // The length of "hello world".
  EXPECT_EQ(req->DownloadedBytes(), 11u);
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
}

TEST_F(HttpRequestTest, CompletionIsPostedNotRunOnTheNetworkThread) {
  auto req = HttpRequest::Get(server.Url("/hello"));
  auto op = req->SendWebRequest();
  // Wait without draining the queue: the answer arrives, the request stays open.
  for (int i = 0; i < 30000 && platform::MainThreadJobs().PendingCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_GT(platform::MainThreadJobs().PendingCount(), 0u);
  // The answer is already queued, yet the request must still look unfinished. Code on the main
  // thread can rely on its state not changing between two runs of the queue.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(req->Result(), HttpResult::InProgress);
  platform::MainThreadJobs().RunPending();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(req->Result(), HttpResult::Success);
}

TEST_F(HttpRequestTest, CompletionsCanBeHeldBackByFrames) {
  platform::HttpRequest::SetCompletionDelayFrames(2);
  auto req = HttpRequest::Get(server.Url("/hello"));
  auto op = req->SendWebRequest();
  for (int i = 0; i < 30000 && platform::MainThreadJobs().PendingCount() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // The delay is a static setting, so it goes back to 0 before the first expectation and cannot
  // slow later tests. The completion already queued keeps its two frames, as the count below
  // shows.
  platform::HttpRequest::SetCompletionDelayFrames(0);
  int frames = 0;
  // The cap of 10 turns a completion that never arrives into a failed expectation rather than an
  // endless loop.
  while (!op->IsDone() && frames < 10) {
    platform::MainThreadJobs().RunPending();
    ++frames;
  }
  EXPECT_EQ(frames, 3);  // the frame it arrived in, plus two
  EXPECT_EQ(req->Text(), "hello world");
}

TEST_F(HttpRequestTest, FormPostEncodesReservedAndNonAsciiValues) {
  platform::HttpForm form{{"plain", "1"}, {"eq", "a=b"}, {"amp", "x&y=z"},
                          {"space", "two words+"}, {"utf8", "中文"}, {"名", ""}};
  auto req = HttpRequest::PostForm(server.Url("/echo"), form);
  SendAndWait(req);
  ASSERT_EQ(req->Result(), HttpResult::Success);
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].Header("Content-Type"), "application/x-www-form-urlencoded");
  for (const auto& [name, value] : form) {
    // Param returns every value found under a name, so comparing with a one-element list checks
    // more than the text. An unescaped "x&y=z" would arrive as "x" with a stray second parameter
    // y.
    EXPECT_EQ(seen[0].Param(name), std::vector<std::string>{value}) << name;
  }
}

// Covers a body, an explicitly set empty body, and no upload data at all. The echo route returns
// what it received, so Text() must equal the case's body each time, including when it is empty.
TEST_F(HttpRequestTest, RawPostSendsBodyAndHeadersEvenWhenEmpty) {
  struct Case {
    std::string body;
    bool setUpload;
  };
  for (const Case& c : {Case{"{\"k\":\"v\"}", true}, Case{"", true}, Case{"", false}}) {
    auto req = HttpRequest::Create(server.Url("/echo"), "POST");
    if (c.setUpload) req->SetUploadData(c.body);
    ASSERT_TRUE(req->SetRequestHeader("Content-Type", "application/json;charset=utf-8"));
    req->SetDownloadBuffer();
    SendAndWait(req);
    EXPECT_EQ(req->Result(), HttpResult::Success);
    EXPECT_EQ(req->Text(), c.body);
  }
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& s : seen) {
    EXPECT_EQ(s.Header("Content-Type"), "application/json;charset=utf-8");
    // An Expect header would make the client wait for the server's go-ahead before sending the
    // body.
    EXPECT_FALSE(s.HasHeader("Expect"));
  }
  EXPECT_EQ(seen[0].body, "{\"k\":\"v\"}");
  // An empty upload still has to announce its length, so the server knows that no body follows.
  EXPECT_EQ(seen[1].Header("Content-Length"), "0");
}

TEST_F(HttpRequestTest, WithoutDownloadHandlerTheBodyIsDropped) {
  // Create, unlike Get, installs no place for the body. The transfer still counts as a success;
  // only the text is missing.
  auto req = HttpRequest::Create(server.Url("/hello"));
  SendAndWait(req);
  EXPECT_EQ(req->Result(), HttpResult::Success);
  EXPECT_EQ(req->Text(), "");
}

// An error status is still a complete HTTP exchange, so code, status line and body are all
// available. That separates ProtocolError from ConnectionError, where the code can be 0.
TEST_F(HttpRequestTest, ErrorStatusIsAProtocolErrorWithBody) {
  struct Case {
    int status;
    std::string error;
  };
  for (const Case& c : {Case{404, "HTTP/1.1 404 Not Found"}, Case{500, "HTTP/1.1 500 Internal Server Error"},
                        Case{503, "HTTP/1.1 503 Service Unavailable"}}) {
    auto req = HttpRequest::Get(server.Url("/status/" + std::to_string(c.status)));
    SendAndWait(req);
    EXPECT_EQ(req->Result(), HttpResult::ProtocolError) << c.status;
    EXPECT_EQ(req->ResponseCode(), c.status);
    EXPECT_EQ(req->Error(), c.error);
    EXPECT_EQ(req->Text(), "failure body");
  }
}

TEST_F(HttpRequestTest, StallingServerTimesOut) {
  auto req = HttpRequest::Get(server.Url("/stall"));
  req->SetTimeout(1);
  SendAndWait(req);
  EXPECT_EQ(req->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(req->Error(), "Request timeout");
  // The server never sent a status line, so there is neither a code nor any header to report.
  EXPECT_EQ(req->ResponseCode(), 0);
  EXPECT_TRUE(req->ResponseHeaders().empty());
}

TEST_F(HttpRequestTest, AbortEndsARunningRequestAsConnectionError) {
  auto req = HttpRequest::Get(server.Url("/stall"));
  auto op = req->SendWebRequest();
  // Waits until the server is inside the stalling handler, so Abort hits a request that is really
  // in flight and not one that has yet to connect.
  ASSERT_TRUE(PumpUntil([&] { return server.StallsEntered() > 0; }));
  EXPECT_FALSE(op->IsDone());
  req->Abort();
  // Abort does not replace pumping: the operation is waited for in the same way as a normal
  // completion.
  ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(req->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(req->Error(), "Request aborted");
}

TEST_F(HttpRequestTest, RedirectsAreFollowedOnlyToHttp) {
  auto req = HttpRequest::Get(server.Url("/old"));
  SendAndWait(req);
  EXPECT_EQ(req->Result(), HttpResult::Success);
  EXPECT_EQ(req->Text(), "hello world");
  EXPECT_EQ(req->GetResponseHeader("X-Token").value_or(""), "abc");  // the final response's headers

  // A redirect to the file scheme has to end as a connection failure. If it were followed, a local
  // file's content would turn up as the response body.
  auto bad = HttpRequest::Get(server.Url("/to-file-scheme"));
  SendAndWait(bad);
  EXPECT_EQ(bad->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(bad->Text().find("root:"), std::string::npos);
}

TEST_F(HttpRequestTest, LargeBodyArrivesWholeAndProgressReachesOne) {
  auto req = HttpRequest::Get(server.Url("/big"));
  auto op = req->SendWebRequest();
  float last = 0;
  bool monotonic = true;
  // The second callable drains the job queue itself and samples progress between checks, so a
  // value that ever drops is noticed while the body is still arriving.
  ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); }, [&] {
    platform::MainThreadJobs().RunPending();
    float p = req->DownloadProgress();
    if (p < last) monotonic = false;
    last = p;
  }));
  // These must stop the test, because the loop below is meaningful only for a complete body.
  ASSERT_EQ(req->Result(), HttpResult::Success);
  ASSERT_EQ(req->Data().size(), 10u * 1024 * 1024);
  bool same = true;
  // Stops at the first mismatch and reports once, instead of raising a separate failure for
  // millions of bytes.
  for (size_t i = 0; i < req->Data().size() && same; ++i)
    same = req->Data()[i] == static_cast<char>((i * 31 + 7) & 0xff);
  EXPECT_TRUE(same);
  EXPECT_TRUE(monotonic);
  EXPECT_EQ(req->DownloadedBytes(), 10u * 1024 * 1024);
  EXPECT_FLOAT_EQ(req->DownloadProgress(), 1.0f);
}

TEST_F(HttpRequestTest, ProgressNeedsAContentLength) {
  // Half the body has arrived and the server holds the rest.
  auto sized = HttpRequest::Get(server.Url("/trickle"));
  auto chunked = HttpRequest::Get(server.Url("/trickle-chunked"));
  auto sizedOp = sized->SendWebRequest();
  auto chunkedOp = chunked->SendWebRequest();
  // Both servers block after their first ten bytes, so this state holds until ReleaseStalls and
  // the values below cannot race with the transfer.
  ASSERT_TRUE(PumpUntil([&] { return sized->DownloadedBytes() >= 10 && chunked->DownloadedBytes() >= 10; }));
  // 10 of 20 declared bytes.
  EXPECT_FLOAT_EQ(sized->DownloadProgress(), 0.5f);
  EXPECT_FLOAT_EQ(sizedOp->Progress(), 0.5f);
  EXPECT_FLOAT_EQ(chunked->DownloadProgress(), 0.0f);  // no length: 0 until the end
  EXPECT_FALSE(sizedOp->IsDone());

  // Lets both second halves go. Once finished, the chunked request reports 1 as well, although its
  // length was never announced.
  server.ReleaseStalls();
  ASSERT_TRUE(PumpUntil([&] { return sizedOp->IsDone() && chunkedOp->IsDone(); }));
  for (const auto& r : {sized, chunked}) {
    EXPECT_EQ(r->Result(), HttpResult::Success);
    EXPECT_EQ(r->Text(), "0123456789abcdefghij");
    EXPECT_EQ(r->DownloadedBytes(), 20u);
    EXPECT_FLOAT_EQ(r->DownloadProgress(), 1.0f);
  }
}

TEST_F(HttpRequestTest, ContentEncodingIsNotDecoded) {
  auto req = HttpRequest::Get(server.Url("/gz"));
  SendAndWait(req);
  EXPECT_EQ(req->Result(), HttpResult::Success);
  // The header names an encoding, but Data() must return the same 14 bytes the server sent,
  // including the zero byte.
  EXPECT_EQ(req->Data(), std::string("\x1f\x8b\x08\x00not-really", 14));
}

TEST_F(HttpRequestTest, DownloadToFileReplacesOnlyOnSuccess) {
  platform::testing::TempFolder dir;
  // None of these folders exists yet; the first download has to create them.
  auto target = dir.path() / "Bundles" / "Android" / "x.bin";

  auto ok = HttpRequest::Create(server.Url("/hello"));
  ok->SetDownloadFile(target);
  SendAndWait(ok);
  ASSERT_EQ(ok->Result(), HttpResult::Success);
  EXPECT_EQ(ReadFile(target), "hello world");  // parent folders were created

  // The 404 comes with a body of its own, which must not end up in the target file.
  auto failed = HttpRequest::Create(server.Url("/status/404"));
  failed->SetDownloadFile(target);
  SendAndWait(failed);
  EXPECT_EQ(failed->Result(), HttpResult::ProtocolError);
  EXPECT_EQ(ReadFile(target), "hello world");  // the old file stays

  auto timedOut = HttpRequest::Create(server.Url("/stall"));
  timedOut->SetDownloadFile(target);
  timedOut->SetTimeout(1);
  SendAndWait(timedOut);
  EXPECT_EQ(timedOut->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(ReadFile(target), "hello world");

  // Three downloads aimed at one target leave a single file in the whole tree, so the failed and
  // the timed-out one also removed whatever they had written.
  size_t files = 0;
  for (auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) ++files;
  EXPECT_EQ(files, 1u) << "no partial file may be left behind";
}

TEST_F(HttpRequestTest, UnwritableDownloadIsADataProcessingError) {
  platform::testing::TempFolder dir;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // request starts. A regular file in the folder's place makes creating the target path
  // impossible.
  std::ofstream(dir.path() / "blocker") << "a file where a folder should be";
  auto req = HttpRequest::Create(server.Url("/hello"));
  req->SetDownloadFile(dir.path() / "blocker" / "x.bin");
  SendAndWait(req);
  // A local write problem has its own result, so callers can tell it from a network failure.
  EXPECT_EQ(req->Result(), HttpResult::DataProcessingError);
  EXPECT_FALSE(req->Error().empty());
}

TEST_F(HttpRequestTest, RefusedUrlsAreNeverSent) {
  struct Case {
    std::string url;
    std::string error;
  };
  const Case cases[] = {
      {"", "invalid url"},
      {"not a url", "invalid url"},
      {"127.0.0.1/hello", "invalid url"},  // no guessing of a scheme
      {"http://", "invalid url"},
      {"file:///etc/passwd", "Unsupported protocol"},
      {"ftp://127.0.0.1/x", "Unsupported protocol"},
      {"gopher://127.0.0.1/", "Unsupported protocol"},
  };
  for (const Case& c : cases) {
    // Captured anew for each URL, so every refusal must log its own error and cannot pass on an
    // earlier one.
    platform::LogCapture log;
    auto req = HttpRequest::Get(c.url);
    auto op = req->SendWebRequest();
    // Even a URL refused up front is not done when SendWebRequest returns, so callers can attach
    // their handling afterwards in every case.
    EXPECT_FALSE(op->IsDone()) << "completes in the job phase, like every request";
    ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); }));
    EXPECT_EQ(req->Result(), HttpResult::ConnectionError) << c.url;
    EXPECT_EQ(req->Error(), c.error) << c.url;
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "HttpRequest: refused")) << c.url;
  }
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HttpRequestTest, HeaderInjectionIsRefused) {
  platform::LogCapture log;
  auto req = HttpRequest::Get(server.Url("/hello"));
  // The line break inside the value would end this header and start a second one on the wire.
  EXPECT_FALSE(req->SetRequestHeader("X-A", "1\r\nX-Injected: yes"));
  EXPECT_FALSE(req->SetRequestHeader("Bad Name", "1"));
  EXPECT_FALSE(req->SetRequestHeader("", "1"));
  // Colons and semicolons are legal inside a value, so the check must not be stricter than needed.
  EXPECT_TRUE(req->SetRequestHeader("X-Fine", "a: b; c"));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "refused header"));
  // Refused headers do not spoil the request: it still goes out, carrying just the accepted one.
  SendAndWait(req);
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].HasHeader("X-Injected"));
  EXPECT_FALSE(seen[0].HasHeader("X-A"));
  EXPECT_EQ(seen[0].Header("X-Fine"), "a: b; c");
}

TEST_F(HttpRequestTest, SetUpAfterSendIsRefused) {
  platform::LogCapture log;
  auto req = HttpRequest::Get(server.Url("/hello"));
  auto op = req->SendWebRequest();
  req->SetTimeout(99);
  EXPECT_FALSE(req->SetRequestHeader("X-Late", "1"));
  // The late SetTimeout(99) left no trace.
  EXPECT_EQ(req->Timeout(), 0);
  // A second send returns the running operation rather than starting another transfer.
  EXPECT_EQ(req->SendWebRequest(), op);
  ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); }));
  EXPECT_EQ(req->Result(), HttpResult::Success);
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "after the request was sent"));
}

}  // namespace
