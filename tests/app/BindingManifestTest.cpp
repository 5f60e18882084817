// The scripts' view of the host: every own type the export lists name is
// registered with the binding layer under that name, in the fully linked host.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/LuaExportLists.h"
#include "platform/lua/Registry.h"

namespace {

// Own types whose subsystems are not built yet. An entry leaves this list
// when its type is registered; the test fails for an entry that is
// registered but still listed here, so the list cannot go stale.
const std::set<std::string> kNotBuiltYet = {
#include "NotYetBound.inc"
};

struct ExportedType {
  std::string name;
  std::vector<std::string> members;
};
const std::vector<ExportedType> kExportedMembers = {
#include "ExportedMembers.inc"
};

// "Type.Member" -> the issue that brings it.
const std::map<std::string, std::string> kMembersNotYetBound = {
#include "MembersNotYetBound.inc"
};

// Whether the class or one of its bases registers the member.
bool HasMember(const platform::lua::Registry& registry, const platform::lua::ClassInfo* cls, const std::string& m) {
  if (m == ".ctor") return cls->ctor != nullptr;
  while (cls) {
    if (cls->methods.count(m) || cls->staticMethods.count(m) || cls->props.count(m) || cls->staticProps.count(m))
      return true;
    for (const auto& [name, push] : cls->constants)
      if (name == m) return true;
    const platform::lua::ClassInfo* next = cls->baseType ? registry.Find(*cls->baseType) : nullptr;
    if (!next && cls->engineType && cls->engineType->base) next = registry.FindEngine(cls->engineType->base);
    cls = next;
  }
  return false;
}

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

TEST(BindingManifest, EveryListedMemberIsRegisteredOrKnownMissing) {
  const auto& registry = platform::lua::Registry::Instance();
  std::vector<std::string> missing, stale;
  for (const auto& type : kExportedMembers) {
    const auto* cls = registry.FindByName(type.name);
    for (const auto& member : type.members) {
      std::string qualified = type.name + "." + member;
      bool registered = cls && HasMember(registry, cls, member);
      bool excused = kMembersNotYetBound.count(qualified) != 0;
      if (!registered && !excused) missing.push_back(qualified);
      if (registered && excused) stale.push_back(qualified);
    }
  }
  EXPECT_TRUE(missing.empty()) << "listed but not registered: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(stale.empty()) << "registered, remove from MembersNotYetBound.inc: " << ::testing::PrintToString(stale);
}

TEST(BindingManifest, ProtocolSecretsAreNeverExported) {
  const auto& registry = platform::lua::Registry::Instance();
  const auto* cls = registry.FindByName("Oskrel.Network.GosconnProtocol");
  ASSERT_NE(cls, nullptr) << "the protocol class is exported";
  // The private key, the session id, the shared secret and the two key
  // streams, under their own names or any getter's: matched on the name
  // lower-cased without underscores.
  const std::vector<std::string> secretParts = {"privkey", "privatekey", "secret", "session",
                                                "cipher", "keysource"};
  auto leaks = [&](std::string name) {
    std::string n;
    for (char c : name)
      if (c != '_') n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& part : secretParts)
      if (n.find(part) != std::string::npos) return true;
    return false;
  };
  std::vector<std::string> exported;
  // Members the scripts reach on the class, its bases included.
  for (const auto* c = cls; c; c = c->baseType ? registry.Find(*c->baseType) : nullptr) {
    for (const auto& [name, m] : c->methods) exported.push_back(c->fullName + "." + name);
    for (const auto& [name, m] : c->staticMethods) exported.push_back(c->fullName + "." + name);
    for (const auto& [name, p] : c->props) exported.push_back(c->fullName + "." + name);
    for (const auto& [name, p] : c->staticProps) exported.push_back(c->fullName + "." + name);
    for (const auto& [name, k] : c->constants) exported.push_back(c->fullName + "." + name);
  }
  for (const auto& name : registry.Names())
    if (name.rfind("Oskrel.Network.GosconnProtocol.", 0) == 0) exported.push_back(name);
  EXPECT_FALSE(exported.empty());
  for (const auto& name : exported) {
    std::string member = name.substr(name.rfind('.') + 1);
    EXPECT_FALSE(leaks(member)) << name;
  }
}
