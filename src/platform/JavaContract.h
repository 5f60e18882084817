#pragma once
// The Java methods the host may call, as data: class, method, static or
// instance, parameter types and result type. Each layer that talks to Java
// registers its part; the fake Java side checks calls against it and defines
// the registered classes in its default (headless) form.

#include <string>
#include <vector>

#include "platform/JavaBridge.h"

namespace platform {

struct JavaMethodSpec {
  std::string className;
  std::string method;
  bool isStatic = true;
  std::vector<JavaType> params;  // Object for the activity and other references
  JavaType result = JavaType::Void;
};

class JavaContract {
 public:
  // Idempotent per group name. `defined`: the default fake offers the classes.
  static void Register(const std::string& group, std::vector<JavaMethodSpec> methods, bool defined);
  static std::vector<JavaMethodSpec> Methods();
  static bool IsDefinedByDefault(const std::string& className);
  static bool HasClass(const std::string& className);
  // The method of that name and kind whose parameters accept the arguments
  // (a null fits String, Bytes and Object); null when none does.
  static const JavaMethodSpec* Match(const std::string& className, const std::string& method, bool isStatic,
                                     const std::vector<JavaValue>& args);
  static bool HasMethod(const std::string& className, const std::string& method, bool isStatic);
};

}  // namespace platform
