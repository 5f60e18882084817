#include "hotupdate/BypassCertificate.h"

#include <gtest/gtest.h>

#include "network/utils/NetworkManager.h"
#include "platform/Runtime.h"
#include "support/CertificateFixture.h"

using Quor::HotUpdate::BypassCertificate;
using Quor::Utils::NetworkManager;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;
using testsupport::TestCertificates;

namespace {

class BypassCertificateTest : public testsupport::CertificateFixture {
 protected:
  void SetUp() override {
    NetworkManager::Clear();
    BypassCertificate::UseForHttpUtility();
  }
  void TearDown() override {
    NetworkManager::SetCertificateHandlerFactory(nullptr);
    NetworkManager::Clear();
    CertificateFixture::TearDown();
  }

  static std::unique_ptr<LoopbackHttpServer> Serve(const std::filesystem::path& cert,
                                                   const std::filesystem::path& key) {
    return CertificateFixture::Serve(cert, key, [](httplib::Server& server) {
      server.Post("/check", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"code\":0}", "application/json");
      });
    });
  }

  // (error, text) of a JSON POST and a form POST to the server.
  std::vector<std::pair<std::string, std::string>> PostBoth(const LoopbackHttpServer& s) {
    std::vector<std::pair<std::string, std::string>> answers;
    auto record = [&](const std::optional<std::string>& error, const std::string& text) {
      answers.emplace_back(error.value_or("<null>"), text);
    };
    NetworkManager::Inst().PostJson(s.Url("/check"), "{}", record, 5);
    NetworkManager::Inst().Post(s.Url("/check"), "a=1", record);
    EXPECT_TRUE(PumpUntil([&] { return answers.size() == 2; }, [&] { rt.Tick(1.0f / 60); }));
    return answers;
  }

  platform::Runtime rt;
};

TEST_F(BypassCertificateTest, AppliesTheNormalValidation) {
  BypassCertificate handler;
  EXPECT_TRUE(BypassCertificate::Exist());
  auto signedDer = TestCertificates::Der(certs.serverCert);
  EXPECT_FALSE(handler.ValidateCertificate(signedDer));  // the test authority is not trusted yet
  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  EXPECT_TRUE(handler.ValidateCertificate(signedDer));
  EXPECT_FALSE(handler.ValidateCertificate(TestCertificates::Der(certs.selfSignedCert)));
  EXPECT_FALSE(handler.ValidateCertificate({}));
}

TEST_F(BypassCertificateTest, PostRequestsCarryItAndRefuseSelfSignedServers) {
  auto request = NetworkManager::Inst().GetPostRequest("https://127.0.0.1/", "{}");
  EXPECT_NE(std::dynamic_pointer_cast<BypassCertificate>(request->GetCertificateHandler()), nullptr);

  auto selfServer = Serve(certs.selfSignedCert, certs.selfSignedKey);
  for (const auto& [error, text] : PostBoth(*selfServer)) {
    EXPECT_EQ(error, "Unable to complete SSL connection");
    EXPECT_EQ(text, "");
  }
  EXPECT_TRUE(selfServer->Requests().empty());

  ASSERT_TRUE(platform::CertificateTrust::AddTrustedCaFile(certs.caCert));
  auto signedServer = Serve(certs.serverCert, certs.serverKey);
  for (const auto& [error, text] : PostBoth(*signedServer)) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, "{\"code\":0}");
  }
  EXPECT_EQ(signedServer->Requests().size(), 2u);
}

}  // namespace
