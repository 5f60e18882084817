#include "platform/JavaBridge.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/FakeJavaSide.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace platform {

const char* JavaTypeName(JavaType t) {
  switch (t) {
    case JavaType::Void: return "void";
    case JavaType::Null: return "null";
    case JavaType::Boolean: return "boolean";
    case JavaType::Int: return "int";
    case JavaType::Long: return "long";
    case JavaType::Double: return "double";
    case JavaType::String: return "String";
    case JavaType::Bytes: return "byte[]";
    case JavaType::Object: return "object";
  }
  return "?";
}

const std::string& JavaObject::ClassName() const {
  static const std::string none;
  return d_ ? d_->className : none;
}

std::string JavaObject::Describe() const {
  if (!d_) return "null";
  return d_->label + "#" + std::to_string(d_->id);
}

JavaObject JavaObject::Make(std::string className, std::string label) {
  static std::atomic<uint64_t> next{1};
  if (label.empty()) {
    auto dot = className.rfind('.');
    label = dot == std::string::npos ? className : className.substr(dot + 1);
  }
  JavaObject o;
  o.d_ = std::make_shared<const Data>(Data{next.fetch_add(1), std::move(className), std::move(label)});
  return o;
}

std::string JavaValue::Describe() const {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return "void";
        else if constexpr (std::is_same_v<T, JavaNull>) return "null";
        else if constexpr (std::is_same_v<T, bool>) return std::string("boolean ") + (x ? "true" : "false");
        else if constexpr (std::is_same_v<T, int32_t>) return "int " + std::to_string(x);
        else if constexpr (std::is_same_v<T, int64_t>) return "long " + std::to_string(x);
        else if constexpr (std::is_same_v<T, double>) {
          char buf[40];
          std::snprintf(buf, sizeof buf, "double %.17g", x);
          return buf;
        } else if constexpr (std::is_same_v<T, std::string>) return "String \"" + x + "\"";
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>) return "byte[" + std::to_string(x.size()) + "]";
        else return "object " + x.Describe();
      },
      v_);
}

JavaValue JavaDefault(JavaType t) {
  switch (t) {
    case JavaType::Void: return {};
    case JavaType::Boolean: return JavaValue::Boolean(false);
    case JavaType::Int: return JavaValue::Int(0);
    case JavaType::Long: return JavaValue::Long(0);
    case JavaType::Double: return JavaValue::Double(0);
    case JavaType::String: return JavaValue::String("");
    case JavaType::Bytes: return JavaValue::Bytes({});
    case JavaType::Null:
    case JavaType::Object: return JavaValue::Null();
  }
  return {};
}

namespace {
std::mutex& BridgeMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<JavaBridge>& Installed() {
  static auto* p = new std::shared_ptr<JavaBridge>;
  return *p;
}
std::shared_ptr<JavaBridge>& DefaultBridge() {
  static auto* p = new std::shared_ptr<JavaBridge>;
  return *p;
}
}  // namespace

JavaBridge& JavaBridge::Current() {
  std::lock_guard lock(BridgeMutex());
  if (auto& b = Installed()) return *b;
  auto& d = DefaultBridge();
  if (!d) {
    // The headless host's Java side: every call recorded, nothing sent.
    auto fake = std::make_shared<FakeJavaSide>(FakeJavaSide::Policy::Lenient);
    fake->DefineContractClasses();
    d = fake;
  }
  return *d;
}

void JavaBridge::Install(std::shared_ptr<JavaBridge> bridge) {
  std::lock_guard lock(BridgeMutex());
  Installed() = std::move(bridge);
  DefaultBridge().reset();
}

void JavaBridge::SendMessage(std::string objectName, std::string method, std::optional<std::string> payload) {
  Runtime::Post([objectName = std::move(objectName), method = std::move(method), payload = std::move(payload)] {
    Deliver(objectName, method, payload);
  });
}

bool JavaBridge::Deliver(const std::string& objectName, const std::string& method,
                         const std::optional<std::string>& payload) {
  auto* rt = Runtime::CurrentOrNull();
  std::shared_ptr<GameObject> target;
  if (rt) {
    for (const auto& go : rt->Objects()) {
      if (!IsNull(go) && go->activeInHierarchy() && go->Name() == objectName) {
        target = go;
        break;
      }
    }
  }
  if (!target) {
    Debug::LogWarning("Java message " + method + " for an unknown object " + objectName + " was dropped");
    return false;
  }
  if (!target->SendMessage(method, payload ? &*payload : nullptr)) {
    Debug::LogWarning("Java message " + method + " has no receiver on " + objectName + " and was dropped");
    return false;
  }
  return true;
}

JavaClass::JavaClass(std::string className) : name_(std::move(className)) { JavaBridge::Current().FindClass(name_); }

JavaObjectRef JavaObjectRef::New(const std::string& className) {
  return JavaObjectRef(JavaBridge::Current().NewObject(className));
}

JavaObject CurrentActivity() {
  JavaClass player(kJavaPlayerClass);
  return player.GetStatic<JavaObject>("currentActivity");
}

}  // namespace platform
