#include "platform/FakeJavaSide.h"

#include "platform/JavaContract.h"

namespace platform {

namespace {
const char* KindName(FakeJavaSide::CallKind k) {
  switch (k) {
    case FakeJavaSide::CallKind::Class: return "class";
    case FakeJavaSide::CallKind::New: return "new";
    case FakeJavaSide::CallKind::Static: return "static";
    case FakeJavaSide::CallKind::Instance: return "instance";
    case FakeJavaSide::CallKind::GetStatic: return "getStatic";
  }
  return "?";
}

bool SignatureFits(const std::vector<JavaType>& sig, const std::vector<JavaValue>& args) {
  if (sig.size() != args.size()) return false;
  for (size_t i = 0; i < sig.size(); ++i) {
    JavaType t = args[i].Type();
    if (t == sig[i]) continue;
    if (t == JavaType::Null && (sig[i] == JavaType::String || sig[i] == JavaType::Object || sig[i] == JavaType::Bytes))
      continue;
    return false;
  }
  return true;
}

constexpr const char* kAssetHelper = "QuorAndroidHelper";
}  // namespace

std::string FakeJavaSide::Call::Describe() const {
  std::string s = KindName(kind);
  s += ' ';
  if (kind == CallKind::Instance) s += receiver + ".";
  else s += className + (method.empty() ? "" : ".");
  s += method;
  if (kind == CallKind::Static || kind == CallKind::Instance) {
    s += '(';
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i].Describe();
    s += ')';
  }
  if (!error.empty()) return s + " !! " + error;
  if (kind != CallKind::Class) s += " -> " + result.Describe();
  return s;
}

FakeJavaSide::FakeJavaSide(Policy policy) : policy_(policy) {
  classes_.insert(kJavaPlayerClass);
  fields_[{kJavaPlayerClass, "currentActivity"}] =
      JavaValue::Object(JavaObject::Make(kJavaActivityClass, "activity"));
}

void FakeJavaSide::SetPolicy(Policy p) {
  std::lock_guard lock(mu_);
  policy_ = p;
}

void FakeJavaSide::CheckContract(bool on) {
  std::lock_guard lock(mu_);
  checkContract_ = on;
}

void FakeJavaSide::DefineContractClasses() {
  std::lock_guard lock(mu_);
  useContractClasses_ = true;
}

void FakeJavaSide::DefineClass(const std::string& className) {
  std::lock_guard lock(mu_);
  classes_.insert(className);
}

bool FakeJavaSide::IsDefined(const std::string& className) const {
  std::lock_guard lock(mu_);
  return Defined(className);
}

bool FakeJavaSide::Defined(const std::string& className) const {
  return classes_.count(className) != 0 || (useContractClasses_ && JavaContract::IsDefinedByDefault(className));
}

void FakeJavaSide::OnStatic(const std::string& className, const std::string& method, Fn fn) {
  std::lock_guard lock(mu_);
  statics_.emplace(Key{className, method}, Script{std::nullopt, std::move(fn), nullptr});
}
void FakeJavaSide::OnStatic(const std::string& className, const std::string& method, std::vector<JavaType> signature,
                            Fn fn) {
  std::lock_guard lock(mu_);
  statics_.emplace(Key{className, method}, Script{std::move(signature), std::move(fn), nullptr});
}
void FakeJavaSide::OnInstance(const std::string& className, const std::string& method, InstanceFn fn) {
  std::lock_guard lock(mu_);
  instances_.emplace(Key{className, method}, Script{std::nullopt, nullptr, std::move(fn)});
}
void FakeJavaSide::OnInstance(const std::string& className, const std::string& method,
                              std::vector<JavaType> signature, InstanceFn fn) {
  std::lock_guard lock(mu_);
  instances_.emplace(Key{className, method}, Script{std::move(signature), nullptr, std::move(fn)});
}
void FakeJavaSide::OnNew(const std::string& className, std::function<JavaObject()> fn) {
  std::lock_guard lock(mu_);
  news_[className] = std::move(fn);
}
void FakeJavaSide::Throw(const std::string& className, const std::string& method, std::string message) {
  std::lock_guard lock(mu_);
  throws_[{className, method}] = std::move(message);
}
void FakeJavaSide::StopThrowing(const std::string& className, const std::string& method) {
  std::lock_guard lock(mu_);
  throws_.erase({className, method});
}

void FakeJavaSide::SetStaticField(const std::string& className, const std::string& field, JavaValue value) {
  std::lock_guard lock(mu_);
  classes_.insert(className);
  fields_[{className, field}] = std::move(value);
}

int FakeJavaSide::StaticReads(const std::string& className, const std::string& field) const {
  std::lock_guard lock(mu_);
  auto it = fieldReads_.find({className, field});
  return it == fieldReads_.end() ? 0 : it->second;
}

JavaObject FakeJavaSide::Activity() const {
  std::lock_guard lock(mu_);
  auto it = fields_.find({kJavaPlayerClass, "currentActivity"});
  if (it == fields_.end()) return {};
  auto* o = it->second.If<JavaObject>();
  return o ? *o : JavaObject();
}

void FakeJavaSide::SetAsset(const std::string& path, std::vector<uint8_t> bytes) {
  std::lock_guard lock(mu_);
  bool first = assets_.empty();
  assets_[path] = std::move(bytes);
  if (!first) return;
  classes_.insert(kAssetHelper);
  auto path0 = [](const std::vector<JavaValue>& a) -> std::string {
    auto* s = a.empty() ? nullptr : a[0].If<std::string>();
    return s ? *s : std::string();
  };
  OnStatic(kAssetHelper, "isAssetExists", [this, path0](const std::vector<JavaValue>& a) {
    std::lock_guard l(mu_);
    return JavaValue::Boolean(assets_.count(path0(a)) != 0);
  });
  OnStatic(kAssetHelper, "getAssetString", [this, path0](const std::vector<JavaValue>& a) {
    std::lock_guard l(mu_);
    auto it = assets_.find(path0(a));
    if (it == assets_.end()) return JavaValue::Null();
    return JavaValue::String(std::string(it->second.begin(), it->second.end()));
  });
  OnStatic(kAssetHelper, "getAssetBytes", [this, path0](const std::vector<JavaValue>& a) {
    std::lock_guard l(mu_);
    auto it = assets_.find(path0(a));
    if (it == assets_.end()) return JavaValue::Null();
    return JavaValue::Bytes(it->second);
  });
}

void FakeJavaSide::Post(std::string objectName, std::string method, std::optional<std::string> payload) {
  JavaBridge::SendMessage(std::move(objectName), std::move(method), std::move(payload));
}

std::vector<FakeJavaSide::Call> FakeJavaSide::Calls() const {
  std::lock_guard lock(mu_);
  return calls_;
}

std::vector<std::string> FakeJavaSide::CallTexts() const {
  std::vector<std::string> out;
  for (const auto& c : Calls()) out.push_back(c.Describe());
  return out;
}

void FakeJavaSide::ClearCalls() {
  std::lock_guard lock(mu_);
  calls_.clear();
}

void FakeJavaSide::Record(Call c) {
  std::lock_guard lock(mu_);
  calls_.push_back(std::move(c));
}

void FakeJavaSide::FindClass(const std::string& className) {
  std::lock_guard lock(mu_);
  Call c{CallKind::Class, className, "", "", {}, {}, ""};
  if (!Defined(className)) {
    c.error = "java.lang.ClassNotFoundException: " + className;
    Record(c);
    throw JavaException(c.error);
  }
  Record(c);
}

JavaObject FakeJavaSide::NewObject(const std::string& className) {
  std::unique_lock lock(mu_);
  Call c{CallKind::New, className, "", "", {}, {}, ""};
  if (!Defined(className)) {
    c.error = "java.lang.ClassNotFoundException: " + className;
    Record(c);
    throw JavaException(c.error);
  }
  JavaObject o;
  auto it = news_.find(className);
  if (it != news_.end()) {
    auto fn = it->second;
    lock.unlock();
    o = fn();
    lock.lock();
  } else {
    o = JavaObject::Make(className);
  }
  c.result = JavaValue::Object(o);
  Record(c);
  return o;
}

const FakeJavaSide::Script* FakeJavaSide::FindScript(const std::multimap<Key, Script>& table, const Key& key,
                                                     const std::vector<JavaValue>& args) const {
  auto [b, e] = table.equal_range(key);
  const Script* any = nullptr;
  for (auto it = b; it != e; ++it) {
    if (it->second.signature) {
      if (SignatureFits(*it->second.signature, args)) return &it->second;
    } else {
      any = &it->second;  // the latest one without a signature wins
    }
  }
  return any;
}

JavaValue FakeJavaSide::Run(CallKind kind, const std::string& className, const std::string& method,
                            const JavaObject* self, const std::vector<JavaValue>& args, JavaType result) {
  std::unique_lock lock(mu_);
  Call c{kind, className, method, self ? self->Describe() : "", args, {}, ""};
  auto fail = [&](std::string message) {
    c.error = std::move(message);
    Record(c);
    throw JavaException(c.error);
  };
  bool isStatic = kind == CallKind::Static;
  if (isStatic && !Defined(className)) fail("java.lang.ClassNotFoundException: " + className);
  if (!isStatic && (!self || self->IsNull())) fail("java.lang.NullPointerException: " + method + " on null");
  std::string sig;
  for (size_t i = 0; i < args.size(); ++i) sig += (i ? "," : "") + std::string(JavaTypeName(args[i].Type()));
  if (checkContract_) {
    const JavaMethodSpec* spec = JavaContract::Match(className, method, isStatic, args);
    if (!spec) {
      if (JavaContract::HasMethod(className, method, isStatic))
        fail("java.lang.IllegalArgumentException: wrong argument type for " + className + "." + method + "(" + sig + ")");
      fail("java.lang.NoSuchMethodError: method not found: " + className + "." + method + "(" + sig + ")");
    }
    if (spec->result != result && !(spec->result == JavaType::Object && result == JavaType::Void) &&
        result != JavaType::Void)
      fail("java.lang.ClassCastException: " + className + "." + method + " returns " + JavaTypeName(spec->result));
  }
  if (auto t = throws_.find({className, method}); t != throws_.end()) fail(t->second);
  const Script* script = FindScript(isStatic ? statics_ : instances_, {className, method}, args);
  JavaValue v;
  if (script) {
    Script copy = *script;  // the script may script the fake again
    lock.unlock();
    try {
      v = isStatic ? copy.fn(args) : copy.ifn(*self, args);
    } catch (const JavaException& e) {
      lock.lock();
      fail(e.what());
    }
    lock.lock();
  } else if (policy_ == Policy::Strict) {
    fail("java.lang.NoSuchMethodError: method not found: " + className + "." + method + "(" + sig + ")");
  } else if (result == JavaType::Object) {
    v = JavaValue::Object(JavaObject::Make(className));
  } else {
    v = JavaDefault(result);
  }
  if (result == JavaType::Void) {
    v = {};
  } else if (v.Type() != result &&
             !(v.Type() == JavaType::Null &&
               (result == JavaType::String || result == JavaType::Object || result == JavaType::Bytes))) {
    fail(std::string("java.lang.ClassCastException: ") + JavaTypeName(v.Type()) + " is not " + JavaTypeName(result));
  }
  c.result = v;
  Record(c);
  return v;
}

JavaValue FakeJavaSide::CallStatic(const std::string& className, const std::string& method,
                                   const std::vector<JavaValue>& args, JavaType result) {
  return Run(CallKind::Static, className, method, nullptr, args, result);
}

JavaValue FakeJavaSide::CallInstance(const JavaObject& receiver, const std::string& method,
                                     const std::vector<JavaValue>& args, JavaType result) {
  return Run(CallKind::Instance, receiver.ClassName(), method, &receiver, args, result);
}

JavaValue FakeJavaSide::GetStatic(const std::string& className, const std::string& field, JavaType type) {
  std::lock_guard lock(mu_);
  Call c{CallKind::GetStatic, className, field, "", {}, {}, ""};
  ++fieldReads_[{className, field}];
  auto it = fields_.find({className, field});
  if (!Defined(className) || it == fields_.end()) {
    c.error = "java.lang.NoSuchFieldError: " + className + "." + field;
    Record(c);
    throw JavaException(c.error);
  }
  c.result = it->second;
  if (type != JavaType::Void && it->second.Type() != type && it->second.Type() != JavaType::Null) {
    c.error = std::string("java.lang.ClassCastException: ") + field + " is not " + JavaTypeName(type);
    Record(c);
    throw JavaException(c.error);
  }
  Record(c);
  return it->second;
}

}  // namespace platform
