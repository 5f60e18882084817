// The scripts' view of the host: every own type the export lists name is
// registered with the binding layer under that name, in the fully linked host.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/LuaExportLists.h"
#include "platform/lua/Registry.h"

namespace {

// Own types whose subsystems are not built yet. An entry leaves this list
// when its type is registered; the test fails for an entry that is
// registered but still listed here, so the list cannot go stale.
const std::set<std::string> kNotBuiltYet = {
#include "NotYetBound.inc"
};

}  // namespace

TEST(BindingManifest, EveryListedOwnTypeIsRegisteredOrKnownMissing) {
  const auto& registry = platform::lua::Registry::Instance();
  std::vector<std::string> missing, stale;
  for (std::string_view name : LuaExportManifest::OwnTypeNames()) {
    std::string n(name);
    bool registered = registry.FindByName(n) != nullptr;
    bool excused = kNotBuiltYet.count(n) != 0;
    if (!registered && !excused) missing.push_back(n);
    if (registered && excused) stale.push_back(n);
  }
  EXPECT_TRUE(missing.empty()) << "listed but not registered: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(stale.empty()) << "registered, remove from NotYetBound.inc: " << ::testing::PrintToString(stale);
}

TEST(BindingManifest, ProtocolSecretsAreNeverExported) {
  const auto* cls = platform::lua::Registry::Instance().FindByName("Oskrel.Network.GosconnProtocol");
  if (!cls) GTEST_SKIP() << "the protocol class is not exported";
  for (const char* secret : {"privKey_", "secret_", "session_"}) {
    EXPECT_EQ(cls->props.count(secret), 0u) << secret;
    EXPECT_EQ(cls->methods.count(secret), 0u) << secret;
  }
}
