#include "platform/JavaContract.h"

#include <deque>
#include <mutex>
#include <set>

namespace platform {

namespace {
struct Store {
  std::mutex mu;
  std::set<std::string> groups;
  std::deque<JavaMethodSpec> methods;  // a deque: Match hands out pointers
  std::set<std::string> definedClasses;
};
Store& TheStore() {
  static auto* s = new Store;
  return *s;
}

bool Fits(JavaType param, const JavaValue& v) {
  JavaType t = v.Type();
  if (t == param) return true;
  return t == JavaType::Null && (param == JavaType::String || param == JavaType::Bytes || param == JavaType::Object);
}
}  // namespace

void JavaContract::Register(const std::string& group, std::vector<JavaMethodSpec> methods, bool defined) {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  if (!s.groups.insert(group).second) return;
  for (auto& m : methods) {
    if (defined) s.definedClasses.insert(m.className);
    s.methods.push_back(std::move(m));
  }
}

std::vector<JavaMethodSpec> JavaContract::Methods() {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  return {s.methods.begin(), s.methods.end()};
}

bool JavaContract::IsDefinedByDefault(const std::string& className) {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  return s.definedClasses.count(className) != 0;
}

bool JavaContract::HasClass(const std::string& className) {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  for (const auto& m : s.methods)
    if (m.className == className) return true;
  return false;
}

const JavaMethodSpec* JavaContract::Match(const std::string& className, const std::string& method, bool isStatic,
                                          const std::vector<JavaValue>& args) {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  for (const auto& m : s.methods) {
    if (m.className != className || m.method != method || m.isStatic != isStatic) continue;
    if (m.params.size() != args.size()) continue;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) ok = Fits(m.params[i], args[i]);
    if (ok) return &m;
  }
  return nullptr;
}

bool JavaContract::HasMethod(const std::string& className, const std::string& method, bool isStatic) {
  auto& s = TheStore();
  std::lock_guard lock(s.mu);
  for (const auto& m : s.methods)
    if (m.className == className && m.method == method && m.isStatic == isStatic) return true;
  return false;
}

}  // namespace platform
