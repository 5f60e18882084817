#include "platform/DataAsset.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

namespace {

struct Registry {
  std::mutex mu;
  std::map<std::string, DataAssetTypes::Entry, std::less<>> byName;
};

Registry& R() {
  static Registry* r = new Registry();
  return *r;
}

}  // namespace

void DataAssetTypes::Register(const TypeInfo& type, Factory create, Reader read) {
  std::lock_guard<std::mutex> lock(R().mu);
  R().byName[std::string(type.fullName)] = Entry{&type, std::move(create), std::move(read)};
}

const DataAssetTypes::Entry* DataAssetTypes::Find(std::string_view name) {
  std::lock_guard<std::mutex> lock(R().mu);
  auto it = R().byName.find(name);
  if (it != R().byName.end()) return &it->second;
  const Entry* found = nullptr;
  for (auto& [full, e] : R().byName) {
    if (e.type->name != name) continue;
    if (found) return nullptr;  // ambiguous simple name
    found = &e;
  }
  return found;
}

const DataAssetTypes::Entry* DataAssetTypes::Find(const TypeInfo& type) { return Find(type.fullName); }

std::shared_ptr<DataAsset> DataAssetTypes::Create(std::string_view typeName) {
  const Entry* e = Find(typeName);
  return e ? e->create() : nullptr;
}

}  // namespace platform
