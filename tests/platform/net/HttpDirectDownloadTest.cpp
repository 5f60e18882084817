// Downloads written straight into the caller's own temporary file, the body
// digest taken on the network thread, and finished easy handles reused by
// later requests without carrying their set-up over.

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "platform/Md5.h"
#include "platform/net/HttpRequest.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"

using platform::HttpRequest;
using platform::HttpResult;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;

namespace {

namespace fs = std::filesystem;

std::string Md5Hex(const std::string& data) { return platform::Md5::HexOf(data); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> FilesUnder(const fs::path& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string BigBody() {
  std::string body(3 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131 + 11) & 0xff);
  return body;
}

class HttpDirectDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(big, "application/octet-stream");
    });
    s.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("failure body", "text/plain");
    });
    s.Get("/stall", server.StallingHandler());
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body, "application/octet-stream");
    });
    s.Delete("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("deleted", "text/plain"); });
    server.Start();
  }

  static void SendAndWait(const std::shared_ptr<HttpRequest>& req) {
    auto op = req->SendWebRequest();
    ASSERT_TRUE(PumpUntil([&] { return op->IsDone(); })) << "request never completed";
  }

  const std::string big = BigBody();
  LoopbackHttpServer server;
};

// The path itself receives the body (no file beside it); a failure deletes
// it, the old content included, since the caller owns that file.
TEST_F(HttpDirectDownloadTest, WritesStraightToThePathAndHashesTheBody) {
  struct Case {
    const char* path;
    int timeout;
    HttpResult result;
    const std::string* body;  // null: the file is gone afterwards
  };
  const std::string hello = "hello world", empty;
  const Case cases[] = {
      {"/hello", 0, HttpResult::Success, &hello},
      {"/empty", 0, HttpResult::Success, &empty},  // an empty body still makes its file
      {"/big", 0, HttpResult::Success, &big},
      {"/status/404", 0, HttpResult::ProtocolError, nullptr},
      {"/stall", 1, HttpResult::ConnectionError, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    platform::testing::TempFolder dir;
    const fs::path target = dir.path() / "Bundles" / "x.bin.dltmp";
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << "old content";

    auto req = HttpRequest::Create(server.Url(c.path));
    req->SetDownloadFileDirect(target);
    req->SetBodyMd5();
    if (c.timeout > 0) req->SetTimeout(c.timeout);
    SendAndWait(req);

    EXPECT_EQ(req->Result(), c.result) << req->Error();
    if (c.body) {
      EXPECT_EQ(FilesUnder(dir.path()), std::vector<std::string>{"Bundles/x.bin.dltmp"});
      EXPECT_TRUE(ReadFile(target) == *c.body);
      EXPECT_EQ(req->BodyMd5(), Md5Hex(*c.body));
    } else {
      EXPECT_TRUE(FilesUnder(dir.path()).empty());
      EXPECT_EQ(req->BodyMd5(), "");
    }
  }
  server.ReleaseStalls();
}

TEST_F(HttpDirectDownloadTest, BodyMd5IsOnlyGivenWhenAskedFor) {
  auto hashed = HttpRequest::Get(server.Url("/big"));
  hashed->SetBodyMd5();
  auto plain = HttpRequest::Get(server.Url("/big"));
  SendAndWait(hashed);
  SendAndWait(plain);
  ASSERT_EQ(hashed->Result(), HttpResult::Success);
  EXPECT_EQ(hashed->BodyMd5(), Md5Hex(big));  // a buffered body is hashed the same way
  EXPECT_TRUE(hashed->Data() == big);
  EXPECT_EQ(plain->BodyMd5(), "");

  auto late = HttpRequest::Get(server.Url("/hello"));
  SendAndWait(late);
  late->SetBodyMd5();  // after sending: refused, changes nothing
  EXPECT_EQ(late->BodyMd5(), "");
}

// Requests of every kind, one after another, so each finds the handle the
// previous one left: none may see another's headers, method, body, time-out
// or download target.
TEST_F(HttpDirectDownloadTest, AReusedHandleCarriesNothingOver) {
  platform::testing::TempFolder dir;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const fs::path file = dir.path() / ("f" + std::to_string(round));

    auto withHeader = HttpRequest::Create(server.Url("/hello"));
    withHeader->SetRequestHeader("X-Secret", "s3");
    withHeader->SetDownloadFile(file);
    withHeader->SetTimeout(5);
    SendAndWait(withHeader);
    ASSERT_EQ(withHeader->Result(), HttpResult::Success);
    EXPECT_EQ(ReadFile(file), "hello world");

    auto post = HttpRequest::Create(server.Url("/echo"), "POST");
    post->SetUploadData("abc");
    post->SetDownloadBuffer();
    SendAndWait(post);
    EXPECT_EQ(post->Text(), "abc");

    auto del = HttpRequest::Create(server.Url("/hello"), "DELETE");
    del->SetDownloadBuffer();
    SendAndWait(del);
    EXPECT_EQ(del->Text(), "deleted");

    auto head = HttpRequest::Create(server.Url("/hello"), "HEAD");
    SendAndWait(head);
    EXPECT_EQ(head->Result(), HttpResult::Success);

    auto get = HttpRequest::Get(server.Url("/hello"));
    SendAndWait(get);
    EXPECT_EQ(get->Result(), HttpResult::Success);
    EXPECT_EQ(get->Text(), "hello world");
    EXPECT_EQ(get->BodyMd5(), "");

    auto seen = server.Requests();
    ASSERT_GE(seen.size(), 5u);
    const auto& last = seen.back();
    EXPECT_EQ(last.method, "GET");
    EXPECT_FALSE(last.HasHeader("X-Secret"));
    EXPECT_EQ(last.body, "");
    EXPECT_EQ(ReadFile(file), "hello world");  // the later requests wrote nothing there
  }
  EXPECT_EQ(FilesUnder(dir.path()), (std::vector<std::string>{"f0", "f1", "f2"}));
}

// The file exists from the moment the request is handed over; a request
// that never reaches a server still leaves nothing behind, and a folder
// that cannot be made still fails as a write error.
TEST_F(HttpDirectDownloadTest, AFailedStartLeavesNoFileInEitherMode) {
  int closedPort = 0;
  {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    closedPort = ntohs(a.sin_port);
    ::close(fd);  // bound, never listening: connects are refused
  }
  struct Case {
    bool direct;
    bool blocked;  // a file stands where the folder should be
    HttpResult result;
  };
  const Case cases[] = {
      {true, false, HttpResult::ConnectionError},
      {false, false, HttpResult::ConnectionError},
      {true, true, HttpResult::DataProcessingError},
      {false, true, HttpResult::DataProcessingError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.direct ? "direct" : "beside") + (c.blocked ? ", blocked" : ", refused"));
    platform::testing::TempFolder dir;
    if (c.blocked) std::ofstream(dir.path() / "Bundles") << "a file where a folder should be";
    const fs::path target = dir.path() / "Bundles" / "x.bin";
    auto req = HttpRequest::Create(c.blocked ? server.Url("/hello")
                                             : "http://127.0.0.1:" + std::to_string(closedPort) + "/hello");
    if (c.direct) req->SetDownloadFileDirect(target);
    else req->SetDownloadFile(target);
    SendAndWait(req);
    EXPECT_EQ(req->Result(), c.result) << req->Error();
    EXPECT_EQ(FilesUnder(dir.path()), c.blocked ? std::vector<std::string>{"Bundles"} : std::vector<std::string>{});
  }
}

}  // namespace
