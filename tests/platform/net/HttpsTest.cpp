#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/net/CertificateHandler.h"
#include "platform/net/HttpRequest.h"
#include "support/CertificateFixture.h"

using platform::CertificateHandler;
using platform::HttpRequest;
using platform::HttpResult;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;
using testsupport::TestCertificates;

namespace {

// Records what it was shown and answers as told.
class RecordingHandler : public CertificateHandler {
 public:
  enum class Mode { Default, AcceptAll, RefuseAll };
  explicit RecordingHandler(Mode m) : mode_(m) {}
  bool ValidateCertificate(const std::vector<std::uint8_t>& der) override {
    seen = der;
    ++calls;
    if (mode_ == Mode::AcceptAll) return true;
    if (mode_ == Mode::RefuseAll) return false;
    return CertificateHandler::ValidateCertificate(der);
  }
  std::vector<std::uint8_t> seen;
  int calls = 0;

 private:
  Mode mode_;
};

class HttpsTest : public testsupport::CertificateFixture {
 protected:
  static std::unique_ptr<LoopbackHttpServer> Serve(const std::filesystem::path& cert,
                                                   const std::filesystem::path& key) {
    return CertificateFixture::Serve(cert, key, [](httplib::Server& server) {
      server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secure", "text/plain");
      });
    });
  }

  static std::shared_ptr<HttpRequest> Fetch(const std::string& url,
                                            std::shared_ptr<CertificateHandler> handler = nullptr) {
    auto req = HttpRequest::Get(url);
    if (handler) req->SetCertificateHandler(std::move(handler));
    auto op = req->SendWebRequest();
    EXPECT_TRUE(PumpUntil([&] { return op->IsDone(); }));
    return req;
  }

};

TEST_F(HttpsTest, ChainToATrustedRootIsRequired) {
  auto signedServer = Serve(certs.serverCert, certs.serverKey);
  auto selfServer = Serve(certs.selfSignedCert, certs.selfSignedKey);

  // Neither the test authority nor a self-signed certificate is trusted by default.
  for (const auto* s : {signedServer.get(), selfServer.get()}) {
    auto req = Fetch(s->Url("/"));
    EXPECT_EQ(req->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(req->Error(), "Unable to complete SSL connection");
    EXPECT_NE(req->ErrorDetail().find("certificate"), std::string::npos) << req->ErrorDetail();
    EXPECT_EQ(req->Text(), "");
  }

  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  auto ok = Fetch(signedServer->Url("/"));
  EXPECT_EQ(ok->Result(), HttpResult::Success) << ok->ErrorDetail();
  EXPECT_EQ(ok->Text(), "secure");
  auto self = Fetch(selfServer->Url("/"));
  EXPECT_EQ(self->Result(), HttpResult::ConnectionError);

  EXPECT_TRUE(selfServer->Requests().empty());
  EXPECT_EQ(signedServer->Requests().size(), 1u);
}

TEST_F(HttpsTest, HostNameMustMatch) {
  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  auto wrongHost = Serve(certs.wrongHostCert, certs.wrongHostKey);
  for (auto handler : {std::shared_ptr<CertificateHandler>(),
                       std::shared_ptr<CertificateHandler>(std::make_shared<CertificateHandler>())}) {
    auto req = Fetch(wrongHost->Url("/"), handler);
    EXPECT_EQ(req->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(wrongHost->Requests().empty());
  }
}

TEST_F(HttpsTest, HandlerCanRefuseButNeverRescue) {
  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  auto signedServer = Serve(certs.serverCert, certs.serverKey);
  auto selfServer = Serve(certs.selfSignedCert, certs.selfSignedKey);

  auto acceptAll = std::make_shared<RecordingHandler>(RecordingHandler::Mode::AcceptAll);
  EXPECT_EQ(Fetch(selfServer->Url("/"), acceptAll)->Result(), HttpResult::ConnectionError);

  auto refuse = std::make_shared<RecordingHandler>(RecordingHandler::Mode::RefuseAll);
  auto refused = Fetch(signedServer->Url("/"), refuse);
  EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(refused->Error(), "Certificate rejected by the certificate handler");
  EXPECT_EQ(refuse->seen, TestCertificates::Der(certs.serverCert));

  auto normal = std::make_shared<RecordingHandler>(RecordingHandler::Mode::Default);
  auto accepted = Fetch(signedServer->Url("/"), normal);
  EXPECT_EQ(accepted->Result(), HttpResult::Success) << accepted->ErrorDetail();
  EXPECT_EQ(normal->calls, 1);

  // A handler is consulted on every request, even to a host already visited.
  auto again = Fetch(signedServer->Url("/"), refuse);
  EXPECT_EQ(again->Result(), HttpResult::ConnectionError);
  EXPECT_EQ(refuse->calls, 2);
}

TEST_F(HttpsTest, HandlerRunsWhenAPlainRequestIsRedirectedToTls) {
  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  auto secure = Serve(certs.serverCert, certs.serverKey);
  LoopbackHttpServer plain;
  const std::string target = secure->Url("/");
  plain.server().Get("/go", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
  plain.server().Get("/stay", [](const httplib::Request&, httplib::Response& res) { res.set_content("plain", "text/plain"); });
  plain.Start();

  // Idle connections to both hosts, one of them TLS made without a handler.
  EXPECT_EQ(Fetch(target)->Result(), HttpResult::Success);
  auto plainHandler = std::make_shared<RecordingHandler>(RecordingHandler::Mode::RefuseAll);
  auto stay = Fetch(plain.Url("/stay"), plainHandler);
  EXPECT_EQ(stay->Text(), "plain");
  EXPECT_EQ(plainHandler->calls, 0);

  for (int round = 0; round < 2; ++round) {
    auto normal = std::make_shared<RecordingHandler>(RecordingHandler::Mode::Default);
    auto ok = Fetch(plain.Url("/go"), normal);
    EXPECT_EQ(ok->Result(), HttpResult::Success) << ok->ErrorDetail();
    EXPECT_EQ(ok->Text(), "secure");
    EXPECT_EQ(normal->calls, 1) << "round " << round;

    auto refuse = std::make_shared<RecordingHandler>(RecordingHandler::Mode::RefuseAll);
    auto refused = Fetch(plain.Url("/go"), refuse);
    EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(refused->Error(), "Certificate rejected by the certificate handler");
    EXPECT_EQ(refused->Text(), "");
    EXPECT_EQ(refuse->calls, 1) << "round " << round;
  }
}

TEST_F(HttpsTest, NormalValidationOutsideAHandshakeChecksTheChain) {
  auto signedDer = TestCertificates::Der(certs.serverCert);
  auto selfDer = TestCertificates::Der(certs.selfSignedCert);
  EXPECT_FALSE(CertificateHandler::NormalValidation(signedDer));
  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  EXPECT_TRUE(CertificateHandler::NormalValidation(signedDer));
  EXPECT_FALSE(CertificateHandler::NormalValidation(selfDer));
  EXPECT_FALSE(CertificateHandler::NormalValidation({}));
  EXPECT_FALSE(CertificateHandler::NormalValidation({0x30, 0x03, 0x01, 0x02, 0x03}));
}

TEST_F(HttpsTest, UnreadableCaFileIsRefused) {
  platform::LogCapture log;
  EXPECT_FALSE(platform::CertificateTrust::AddTrustedCaFile(dir->path() / "missing.pem"));
  EXPECT_FALSE(platform::CertificateTrust::AddTrustedCaFile(certs.serverKey));  // a key, no certificate
  EXPECT_FALSE(platform::CertificateTrust::HasExtraRoots());
  EXPECT_EQ(log.Count(platform::LogType::Error), 2u);
}

}  // namespace
