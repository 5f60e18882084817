#pragma once
// The Android bridge: Java class handles by name, static and instance calls
// with boxed arguments and typed results, the player's current activity, and
// named messages from Java to a scene object. Host code calls the bridge
// through JavaClass and JavaObject; the implementation behind them is a
// JavaBridge (the platform's own is the scriptable fake Java side,
// FakeJavaSide.h). A Java failure comes back as a JavaException; the bridge
// itself catches nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

// The engine's Java player class, whose static "currentActivity" is the
// activity calls pass.
inline constexpr const char* kJavaPlayerClass = "com.quor.player.QuorPlayerActivity";
// The class of that activity object.
inline constexpr const char* kJavaActivityClass = "com.quor.player.QuorActivity";

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JavaType { Void, Null, Boolean, Int, Long, Double, String, Bytes, Object };
const char* JavaTypeName(JavaType t);

// A Java object reference: identity, class and a label for call logs.
class JavaObject {
 public:
  JavaObject() = default;
  bool IsNull() const { return !d_; }
  uint64_t Id() const { return d_ ? d_->id : 0; }
  const std::string& ClassName() const;
  // "AdManager#3", or "null".
  std::string Describe() const;
  friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.Id() == b.Id(); }

  // A fresh identity; label defaults to the class's simple name.
  static JavaObject Make(std::string className, std::string label = {});

 private:
  struct Data {
    uint64_t id;
    std::string className;
    std::string label;
  };
  std::shared_ptr<const Data> d_;
};

struct JavaNull {
  friend bool operator==(JavaNull, JavaNull) { return true; }
};

// One boxed value. Void stands for "no result".
class JavaValue {
 public:
  using Storage = std::variant<std::monostate, JavaNull, bool, int32_t, int64_t, double, std::string,
                               std::vector<uint8_t>, JavaObject>;
  JavaValue() = default;
  JavaValue(Storage s) : v_(std::move(s)) {}
  static JavaValue Null() { return JavaValue(Storage(JavaNull{})); }
  static JavaValue Boolean(bool b) { return JavaValue(Storage(b)); }
  static JavaValue Int(int32_t i) { return JavaValue(Storage(i)); }
  static JavaValue Long(int64_t i) { return JavaValue(Storage(i)); }
  static JavaValue Double(double d) { return JavaValue(Storage(d)); }
  static JavaValue String(std::string s) { return JavaValue(Storage(std::move(s))); }
  static JavaValue Bytes(std::vector<uint8_t> b) { return JavaValue(Storage(std::move(b))); }
  static JavaValue Object(JavaObject o) {
    return o.IsNull() ? Null() : JavaValue(Storage(std::move(o)));
  }

  JavaType Type() const { return static_cast<JavaType>(v_.index()); }
  const Storage& Get() const { return v_; }
  template <class T>
  const T* If() const { return std::get_if<T>(&v_); }
  // "int 5", "long 0", "String \"0\"", "null", "object AdManager#1", "void".
  std::string Describe() const;
  friend bool operator==(const JavaValue& a, const JavaValue& b) { return a.v_ == b.v_; }

 private:
  Storage v_;
};

// The default value of a result type (false, 0, "", an empty array, null).
JavaValue JavaDefault(JavaType t);

// Boxing by C++ type: text is String, a null text (nullptr or an empty
// optional) is null, int is Int, int64_t is Long, double is Double, bool is
// Boolean, a JavaObject is itself.
inline JavaValue Box(const std::string& s) { return JavaValue::String(s); }
inline JavaValue Box(std::string_view s) { return JavaValue::String(std::string(s)); }
inline JavaValue Box(const char* s) { return s ? JavaValue::String(s) : JavaValue::Null(); }
inline JavaValue Box(std::nullptr_t) { return JavaValue::Null(); }
inline JavaValue Box(const std::optional<std::string>& s) { return s ? JavaValue::String(*s) : JavaValue::Null(); }
inline JavaValue Box(bool b) { return JavaValue::Boolean(b); }
inline JavaValue Box(int32_t i) { return JavaValue::Int(i); }
inline JavaValue Box(int64_t i) { return JavaValue::Long(i); }
inline JavaValue Box(double d) { return JavaValue::Double(d); }
inline JavaValue Box(const JavaObject& o) { return JavaValue::Object(o); }
inline JavaValue Box(const JavaValue& v) { return v; }

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // Throws JavaException when the class does not exist.
  virtual void FindClass(const std::string& className) = 0;
  virtual JavaObject NewObject(const std::string& className) = 0;
  // `result` is the type the caller reads; a value of another type throws.
  virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                               const std::vector<JavaValue>& args, JavaType result) = 0;
  virtual JavaValue CallInstance(const JavaObject& receiver, const std::string& method,
                                 const std::vector<JavaValue>& args, JavaType result) = 0;
  virtual JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type) = 0;

  // The bridge in use: the installed one, else the process's default fake
  // (lenient, with every registered contract class defined).
  static JavaBridge& Current();
  // Null restores the default.
  static void Install(std::shared_ptr<JavaBridge> bridge);

  // Java's "send message (object, method, text)", from any thread. Delivered
  // in the next frame's job phase to the first active scene object of that
  // exact name, through its components' message tables; no payload means a
  // null text (or nothing for operations that take none). An unknown object
  // or operation logs a warning and drops the message.
  static void SendMessage(std::string objectName, std::string method, std::optional<std::string> payload);
  // The delivery itself (main thread); false when dropped.
  static bool Deliver(const std::string& objectName, const std::string& method,
                      const std::optional<std::string>& payload);
};

namespace java_detail {
template <class R>
constexpr JavaType ResultType() {
  if constexpr (std::is_void_v<R>) return JavaType::Void;
  else if constexpr (std::is_same_v<R, bool>) return JavaType::Boolean;
  else if constexpr (std::is_same_v<R, int32_t>) return JavaType::Int;
  else if constexpr (std::is_same_v<R, int64_t>) return JavaType::Long;
  else if constexpr (std::is_same_v<R, double>) return JavaType::Double;
  else if constexpr (std::is_same_v<R, std::string>) return JavaType::String;
  else if constexpr (std::is_same_v<R, std::vector<uint8_t>>) return JavaType::Bytes;
  else if constexpr (std::is_same_v<R, JavaObject>) return JavaType::Object;
  else static_assert(sizeof(R) == 0, "no Java result of this type");
}
// A Java String result that is null reads as empty text, a null object as a null handle.
template <class R>
R Unbox(const JavaValue& v) {
  if constexpr (std::is_void_v<R>) {
    return;
  } else if constexpr (std::is_same_v<R, JavaObject>) {
    if (auto* o = v.If<JavaObject>()) return *o;
    return JavaObject();
  } else if constexpr (std::is_same_v<R, std::string>) {
    if (auto* s = v.If<std::string>()) return *s;
    return std::string();
  } else if constexpr (std::is_same_v<R, std::vector<uint8_t>>) {
    if (auto* b = v.If<std::vector<uint8_t>>()) return *b;
    return {};
  } else {
    if (auto* x = v.If<R>()) return *x;
    return R{};
  }
}
}  // namespace java_detail

// A class handle. Making one throws when the class does not exist.
class JavaClass {
 public:
  explicit JavaClass(std::string className);
  const std::string& Name() const { return name_; }

  template <class R = void, class... A>
  R CallStatic(const std::string& method, const A&... args) const {
    auto v = JavaBridge::Current().CallStatic(name_, method, {Box(args)...}, java_detail::ResultType<R>());
    return java_detail::Unbox<R>(v);
  }
  // Only the player's "currentActivity" is read this way.
  template <class R>
  R GetStatic(const std::string& field) const {
    return java_detail::Unbox<R>(JavaBridge::Current().GetStatic(name_, field, java_detail::ResultType<R>()));
  }

 private:
  std::string name_;
};

// A Java object: a new instance (no constructor arguments) or a reference
// returned by Java. Static calls on it go to its class.
class JavaObjectRef {
 public:
  explicit JavaObjectRef(JavaObject o) : o_(std::move(o)) {}
  // A new object of the class.
  static JavaObjectRef New(const std::string& className);
  const JavaObject& Get() const { return o_; }
  bool IsNull() const { return o_.IsNull(); }

  template <class R = void, class... A>
  R Call(const std::string& method, const A&... args) const {
    auto v = JavaBridge::Current().CallInstance(o_, method, {Box(args)...}, java_detail::ResultType<R>());
    return java_detail::Unbox<R>(v);
  }
  template <class R = void, class... A>
  R CallStatic(const std::string& method, const A&... args) const {
    auto v = JavaBridge::Current().CallStatic(o_.ClassName(), method, {Box(args)...}, java_detail::ResultType<R>());
    return java_detail::Unbox<R>(v);
  }

 private:
  JavaObject o_;
};

// The current activity, read anew from the player class.
JavaObject CurrentActivity();

}  // namespace platform
