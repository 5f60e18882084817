#pragma once
// Test certificates made once per suite in a temporary folder (a test
// authority, a server certificate it signed and a self-signed one), and HTTPS
// loopback servers that present them. Trust added by a test is cleared after it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/net/CertificateHandler.h"
#include "support/LoopbackHttp.h"
#include "support/TempFolder.h"

namespace testsupport {

class CertificateFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new platform::testing::TempFolder();
    certs = TestCertificates::Create(dir->path());
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void TearDown() override { platform::CertificateTrust::ClearTrustedCaFiles(); }

  // A started server presenting `cert`, with the routes `routes` adds.
  static std::unique_ptr<LoopbackHttpServer> Serve(const std::filesystem::path& cert, const std::filesystem::path& key,
                                                   const std::function<void(httplib::Server&)>& routes) {
    auto s = std::make_unique<LoopbackHttpServer>(cert, key);
    routes(s->server());
    s->Start();
    return s;
  }

  static inline platform::testing::TempFolder* dir = nullptr;
  static inline TestCertificates certs;
};

}  // namespace testsupport
