#include "hotupdate/FileVersionList.h"
#include "hotupdate/GameVersion.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorHotUpdateGameVersion) {
  using Quor::HotUpdate::GameVersion;
  using Quor::HotUpdate::UpdateType;
  Enum<UpdateType>("Quor.HotUpdate.UpdateType")
      .Value("NoUpdate", UpdateType::NoUpdate)
      .Value("ForceUpdate", UpdateType::ForceUpdate)
      .Value("HotUpdate", UpdateType::HotUpdate);
  Class<GameVersion>("Quor.HotUpdate.GameVersion")
      .StaticField("IsWhiteDevice", &GameVersion::IsWhiteDevice)
      .StaticField("forceupdate_url", &GameVersion::forceupdate_url)
      .StaticField("cdn_url", &GameVersion::cdn_url)
      .Static("CheckUpdate", &GameVersion::CheckUpdate)
      .Static("VersionHost", &GameVersion::VersionHost)
      .Static("VersionHostUrl", &GameVersion::VersionHostUrl)
      .Static("VersionListUrl", &GameVersion::VersionListUrl)
      .Static("SetLocalVersion", &GameVersion::SetLocalVersion)
      .Static("CleanHotUpdateRes", &GameVersion::CleanHotUpdateRes)
      .Static("CleanHotUpdateStatus", &GameVersion::CleanHotUpdateStatus)
      .Static("TransferUpdateFiles",
              [](std::shared_ptr<Quor::HotUpdate::FileVersionList> versionList,
                 std::vector<Quor::HotUpdate::FileVersion> files, const std::string& sourceFilesDir) {
                return GameVersion::TransferUpdateFiles(std::move(versionList), std::move(files), sourceFilesDir)
                    .Share();
              });
}
