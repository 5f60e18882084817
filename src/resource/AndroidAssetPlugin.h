#pragma once
// Reads files inside the Android package through the Java class
// "QuorAndroidHelper" (static isAssetExists / getAssetString / getAssetBytes).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The Java side of the plug-in: static one-String calls.
class AndroidAssetJavaClass {
 public:
  virtual ~AndroidAssetJavaClass() = default;
  virtual bool isAssetExists(const std::string& path) = 0;
  virtual std::string getAssetString(const std::string& path) = 0;
  virtual std::vector<std::uint8_t> getAssetBytes(const std::string& path) = 0;
};

class AndroidAssetPlugin {
 public:
  static constexpr const char* kJavaClassName = "QuorAndroidHelper";

  // The handle, made on first use; raises ErrorNotSupport when it cannot be made.
  static std::shared_ptr<AndroidAssetJavaClass> AndroidHelper();
  // Each raises ErrorNotSupport off the Android player (or in the editor).
  static bool IsAssetExists(const std::string& path);
  static std::string GetAssetString(const std::string& path);
  static std::vector<std::uint8_t> GetAssetBytes(const std::string& path);
  [[noreturn]] static void ErrorNotSupport();

  // How a class handle is made from its name; null = the class is missing.
  // The default (also after installing null) goes through the platform's
  // Java bridge. Installing a factory forgets the kept handle.
  using ClassFactory = std::function<std::shared_ptr<AndroidAssetJavaClass>(const std::string& className)>;
  static void SetClassFactory(ClassFactory factory);

 private:
  static void CheckPlayer();
  static std::shared_ptr<AndroidAssetJavaClass> _helper;
};
