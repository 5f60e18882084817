#include "resource/AndroidAssetPlugin.h"

#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
#include "platform/DeviceProfile.h"
#include "platform/JavaBridge.h"
#include "platform/JavaContract.h"

std::shared_ptr<AndroidAssetJavaClass> AndroidAssetPlugin::_helper;

namespace {
// The default: the helper class through the platform's Java bridge.
class BridgeJavaClass : public AndroidAssetJavaClass {
 public:
  explicit BridgeJavaClass(const std::string& name) : cls_(name) {}
  bool isAssetExists(const std::string& path) override { return cls_.CallStatic<bool>("isAssetExists", path); }
  std::string getAssetString(const std::string& path) override {
    return cls_.CallStatic<std::string>("getAssetString", path);
  }
  std::vector<std::uint8_t> getAssetBytes(const std::string& path) override {
    return cls_.CallStatic<std::vector<std::uint8_t>>("getAssetBytes", path);
  }

 private:
  platform::JavaClass cls_;
};

std::shared_ptr<AndroidAssetJavaClass> FromBridge(const std::string& name) {
  using platform::JavaType;
  // Offered only by a Java side that packs the helper (not by default).
  platform::JavaContract::Register("asset-helper",
                                   {{name, "isAssetExists", true, {JavaType::String}, JavaType::Boolean},
                                    {name, "getAssetString", true, {JavaType::String}, JavaType::String},
                                    {name, "getAssetBytes", true, {JavaType::String}, JavaType::Bytes}},
                                   false);
  try {
    return std::make_shared<BridgeJavaClass>(name);
  } catch (const platform::JavaException&) {
    return nullptr;  // the class is missing
  }
}

AndroidAssetPlugin::ClassFactory& Factory() {
  static AndroidAssetPlugin::ClassFactory f = FromBridge;
  return f;
}
}  // namespace

void AndroidAssetPlugin::SetClassFactory(ClassFactory factory) {
  Factory() = factory ? std::move(factory) : ClassFactory(FromBridge);
  _helper.reset();
}

void AndroidAssetPlugin::ErrorNotSupport() {
  throw Quor::HostError(
      "AndroidAssetPlugin: the plug-in's Java archive is missing from the application's Android libraries "
      "(Plugins/Android/libs), or the current mode is not supported");
}

void AndroidAssetPlugin::CheckPlayer() {
  if (!Quor::Utils::DeviceUtils::IsAndroid() || Quor::Utils::DeviceUtils::IsEditor()) ErrorNotSupport();
}

std::shared_ptr<AndroidAssetJavaClass> AndroidAssetPlugin::AndroidHelper() {
  if (!_helper && Factory()) _helper = Factory()(kJavaClassName);
  if (!_helper) ErrorNotSupport();
  return _helper;
}

bool AndroidAssetPlugin::IsAssetExists(const std::string& path) {
  CheckPlayer();
  return AndroidHelper()->isAssetExists(path);
}

std::string AndroidAssetPlugin::GetAssetString(const std::string& path) {
  CheckPlayer();
  return AndroidHelper()->getAssetString(path);
}

std::vector<std::uint8_t> AndroidAssetPlugin::GetAssetBytes(const std::string& path) {
  CheckPlayer();
  return AndroidHelper()->getAssetBytes(path);
}
