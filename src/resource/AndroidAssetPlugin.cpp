#include "resource/AndroidAssetPlugin.h"

#include "core/utils/DeviceUtils.h"
#include "core/utils/Errors.h"
#include "platform/DeviceProfile.h"

std::shared_ptr<AndroidAssetJavaClass> AndroidAssetPlugin::_helper;

namespace {
AndroidAssetPlugin::ClassFactory& Factory() {
  static AndroidAssetPlugin::ClassFactory f;
  return f;
}
}  // namespace

void AndroidAssetPlugin::SetClassFactory(ClassFactory factory) {
  Factory() = std::move(factory);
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
