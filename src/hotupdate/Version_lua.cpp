// The versions of the hot update as the scripts reach them.
#include "hotupdate/Version.h"
#include "hotupdate/VersionUtil.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace {

using Quor::HotUpdate::Version;

// An update URL function the update check has not installed yet reads as
// the empty text, with the error line the hot-update paths give.
template <class F, class... A>
std::string CallUrl(const F& fn, const char* name, A&&... args) {
  if (!fn) {
    platform::Debug::LogError(std::string("VersionUtil.") + name + ": the update check has not installed it");
    return {};
  }
  return fn(std::forward<A>(args)...);
}

}  // namespace

QUOR_LUA_BINDING(QuorHotUpdateVersion) {
  using Quor::HotUpdate::VersionUtil;
  using Ptr = std::shared_ptr<Version>;
  Class<Version>("Quor.HotUpdate.Version")
      .Factory([](const std::string& text) { return std::make_shared<Version>(text); })
      .Field("String", &Version::String)
      .Field("Main", &Version::Main)
      .Field("Sub", &Version::Sub)
      .Field("Fix", &Version::Fix)
      .Constant("VersionFileName", std::string(Version::VersionFileName))
      .Constant("VersionListFileName", std::string(Version::VersionListFileName))
      .Constant("TransferredVersionFileName", std::string(Version::TransferredVersionFileName))
      .Constant("PreDownloadDir", std::string(Version::PreDownloadDir))
      .Constant("PreHotUpdateDir", std::string(Version::PreHotUpdateDir))
      .Static("GetLocalVersion", &Version::GetLocalVersion)
      .Static("GetInAppVersion", &Version::GetInAppVersion)
      .Static("NeedUpdate", [](const Ptr& local, const Ptr& remote) { return Version::NeedUpdate(local.get(), remote.get()); })
      // Null operands are not ordered: false, as no number pair exists.
      .Static("Less", [](const Ptr& a, const Ptr& b) { return a && b && Version::Less(*a, *b); })
      .Static("LessOrEqual", [](const Ptr& a, const Ptr& b) { return a && b && Version::LessOrEqual(*a, *b); });

  Class<VersionUtil>("Quor.HotUpdate.VersionUtil")
      .StaticField("LocalVersion", &VersionUtil::LocalVersion)
      .StaticField("InAppVersion", &VersionUtil::InAppVersion)
      .StaticField("RemoteVersion", &VersionUtil::RemoteVersion)
      .Static("VersionHost", [] { return CallUrl(VersionUtil::VersionHost, "VersionHost"); })
      .Static("VersionHostUrl",
              [](const std::string& v) { return CallUrl(VersionUtil::VersionHostUrl, "VersionHostUrl", v); })
      .Static("VersionListUrl",
              [](const std::string& v) { return CallUrl(VersionUtil::VersionListUrl, "VersionListUrl", v); });
}
