#pragma once
// The platform's Java side: a scriptable stand-in for the Java classes the
// host calls. Tests (and the headless host) define classes, script static,
// instance and constructor calls per overload, set the activity, inject
// Java exceptions, read the typed call log and post messages to scene
// objects, which arrive when the runtime steps a frame.
//
// Unscripted methods: strict fails with "method not found"; lenient records
// the call and returns the default of the asked result type. With the
// contract check on, a call no registered contract method accepts fails
// ("method not found" or "wrong argument type") before any script runs.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

class FakeJavaSide : public JavaBridge {
 public:
  enum class Policy { Strict, Lenient };
  enum class CallKind { Class, New, Static, Instance, GetStatic };
  struct Call {
    CallKind kind;
    std::string className;
    std::string method;  // field for GetStatic, empty for Class and New
    std::string receiver;  // the object's description for Instance calls
    std::vector<JavaValue> args;
    JavaValue result;
    std::string error;  // the thrown Java exception's message
    // "static com.a.B.m(int 5, String \"x\") -> void", errors as "!! message".
    std::string Describe() const;
  };
  using Fn = std::function<JavaValue(const std::vector<JavaValue>& args)>;
  using InstanceFn = std::function<JavaValue(const JavaObject& self, const std::vector<JavaValue>& args)>;

  // The player class with a "currentActivity" object is always defined.
  explicit FakeJavaSide(Policy policy = Policy::Strict);

  void SetPolicy(Policy p);
  // Check every call against the registered contract (JavaContract).
  void CheckContract(bool on);
  // Every class a contract group registers as defined is offered, also
  // groups registered later.
  void DefineContractClasses();
  void DefineClass(const std::string& className);
  bool IsDefined(const std::string& className) const;

  // Scripts a method; `signature` picks one overload by parameter types,
  // none scripts every overload without a signature of its own.
  void OnStatic(const std::string& className, const std::string& method, Fn fn);
  void OnStatic(const std::string& className, const std::string& method, std::vector<JavaType> signature, Fn fn);
  void OnInstance(const std::string& className, const std::string& method, InstanceFn fn);
  void OnInstance(const std::string& className, const std::string& method, std::vector<JavaType> signature,
                  InstanceFn fn);
  void OnNew(const std::string& className, std::function<JavaObject()> fn);
  // Every later call of the method (static or instance) throws.
  void Throw(const std::string& className, const std::string& method, std::string message);
  void StopThrowing(const std::string& className, const std::string& method);

  void SetStaticField(const std::string& className, const std::string& field, JavaValue value);
  int StaticReads(const std::string& className, const std::string& field) const;
  JavaObject Activity() const;

  // In-memory package assets behind "QuorAndroidHelper".
  void SetAsset(const std::string& path, std::vector<uint8_t> bytes);

  // Java sends a message (any thread); it arrives in the next frame.
  void Post(std::string objectName, std::string method, std::optional<std::string> payload = std::nullopt);

  std::vector<Call> Calls() const;
  std::vector<std::string> CallTexts() const;
  void ClearCalls();

  // JavaBridge.
  void FindClass(const std::string& className) override;
  JavaObject NewObject(const std::string& className) override;
  JavaValue CallStatic(const std::string& className, const std::string& method, const std::vector<JavaValue>& args,
                       JavaType result) override;
  JavaValue CallInstance(const JavaObject& receiver, const std::string& method, const std::vector<JavaValue>& args,
                         JavaType result) override;
  JavaValue GetStatic(const std::string& className, const std::string& field, JavaType type) override;

 private:
  struct Script {
    std::optional<std::vector<JavaType>> signature;
    Fn fn;
    InstanceFn ifn;
  };
  using Key = std::pair<std::string, std::string>;
  const Script* FindScript(const std::multimap<Key, Script>& table, const Key& key,
                           const std::vector<JavaValue>& args) const;
  JavaValue Run(CallKind kind, const std::string& className, const std::string& method, const JavaObject* self,
                const std::vector<JavaValue>& args, JavaType result);
  void Record(Call c);
  bool Defined(const std::string& className) const;

  mutable std::recursive_mutex mu_;
  Policy policy_;
  bool checkContract_ = false;
  bool useContractClasses_ = false;
  std::set<std::string> classes_;
  std::multimap<Key, Script> statics_;
  std::multimap<Key, Script> instances_;
  std::map<std::string, std::function<JavaObject()>> news_;
  std::map<Key, std::string> throws_;
  std::map<Key, JavaValue> fields_;
  mutable std::map<Key, int> fieldReads_;
  std::map<std::string, std::vector<uint8_t>> assets_;
  std::vector<Call> calls_;
};

}  // namespace platform
