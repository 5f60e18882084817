// A script that stages a newer version ahead of time, as a game does: the
// version list and its plan into "PreHotUpdate", the download through the
// downloader from the loopback server, the versions read, then the move
// into place.
#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "hotupdate/VersionUtil.h"
#include "platform/lua/LuaBind.h"
#include "resource/ResPathMgr.h"

namespace {

namespace fs = std::filesystem;
using Quor::HotUpdate::Version;
using Quor::HotUpdate::VersionUtil;
using Quor::Utils::FileUtils;

class HotUpdateLuaTest : public hotupdatetest::UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    savedRemote = VersionUtil::RemoteVersion;
  }
  void TearDown() override {
    VersionUtil::RemoteVersion = savedRemote;
    UpdateFixture::TearDown();
  }
  static std::string Gzip(const std::string& text) {
    auto bytes = FileUtils::Zip(std::string_view(text));
    return std::string(bytes.begin(), bytes.end());
  }
  std::string Global(const std::string& name) { return env.GetGlobal<std::string>(name); }

  std::shared_ptr<Version> savedRemote;
  platform::lua::LuaEnv env;
};

TEST_F(HotUpdateLuaTest, AScriptStagesDownloadsAndMovesANewerVersion) {
  const std::string version = "1.1.0";
  const std::string a(3000, 'a'), b(40, 'b');
  auto fa = Serve(version, "Bundles/a", a);
  auto fb = Serve(version, "Bundles/b", b);
  server.Put(version + "/" + ResPathMgr::BundlePathRelative + "version_list",
             Gzip(fa.Name + "=" + fa.MD5 + "=3000\n" + fb.Name + "=" + fb.MD5 + "=40\n"));
  WriteText(persistent / "PreHotUpdate/Bundles/b", b);  // already staged and current

  env.DoString(R"(
    local HU = CS.Quor.HotUpdate
    local V = HU.Version
    local here, there = V("1.0.3"), V(" 1.1.0\n")
    versions = there.String .. " " .. there.Main .. there.Sub .. there.Fix .. " " ..
               tostring(V.NeedUpdate(here, there)) .. tostring(V.Less(there, here)) ..
               tostring(V.LessOrEqual(here, here)) .. " " .. V.PreHotUpdateDir
    HU.VersionUtil.RemoteVersion = there
    listUrl = HU.VersionUtil.VersionListUrl("1.1.0")
    local co = require("util")
    CS.Quor.CoUtil.StartCoroutine(co.routine(function()
      local list = HU.FileVersionList("1.1.0", V.PreHotUpdateDir, false)
      coroutine.yield(list:Prepare())
      local need, all = list.NeedDownloadFiles, list.AllDownloadFiles
      planned = #need .. " " .. need[1].Name .. " " .. #all
      local d = HU.Downloader(2, need, function(dl) lastTotal = dl.TotalSize end, V.PreHotUpdateDir)
      d:OnFileDownloaded(function(name) arrived = name end)
      coroutine.yield(d:Run(false))
      downloaded = d.FinishedCount .. "/" .. d.TotalCount .. " " .. d.FinishedSize .. " " .. tostring(lastTotal)
      coroutine.yield(HU.GameVersion.TransferUpdateFiles(list, all, V.PreHotUpdateDir))
      moved = true
    end))
  )");
  EXPECT_EQ(Global("versions"), "1.1.0 110 truefalsetrue PreHotUpdate");
  EXPECT_EQ(Global("listUrl"), server.HostUrl() + "/1.1.0/" + ResPathMgr::BundlePathRelative + "version_list");
  ASSERT_TRUE(PumpUntil([&] { return env.GetGlobal<bool>("moved"); }));
  EXPECT_EQ(Global("planned"), "1 Bundles/a 2");
  EXPECT_EQ(Global("arrived"), "Bundles/a");
  EXPECT_EQ(Global("downloaded"), "1/1 3000 3000");
  EXPECT_EQ(ReadText(persistent / "Bundles/a"), a);
  EXPECT_EQ(ReadText(persistent / "Bundles/b"), b);
  EXPECT_FALSE(fs::exists(persistent / "PreHotUpdate"));
  EXPECT_EQ(ReadText(persistent / "version.txt"), "1.1.0");
}

// The transfer checks each staged file against its entry: a wrong copy
// stops it, the version files go back to the package and nothing is moved
// over a good file.
TEST_F(HotUpdateLuaTest, AStagedFileThatFailsItsCheckStopsTheMove) {
  const std::string good(10, 'g');
  WriteText(persistent / "PreHotUpdate/Bundles/c", "tampered");
  WriteText(persistent / "Bundles/c", "old");
  env.SetGlobal("md5", FileUtils::md5(good));
  platform::LogCapture log;
  env.DoString(R"(
    local HU = CS.Quor.HotUpdate
    local f = HU.FileVersion()
    f.Name, f.MD5, f.Size = "Bundles/c", md5, 10
    local co = require("util")
    CS.Quor.CoUtil.StartCoroutine(co.routine(function()
      coroutine.yield(HU.GameVersion.TransferUpdateFiles(nil, {f}, "PreHotUpdate"))
      done = true
    end))
  )");
  ASSERT_TRUE(PumpUntil([&] { return env.GetGlobal<bool>("done"); }));
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "transfer files failed filename: Bundles/c"));
  EXPECT_EQ(ReadText(persistent / "Bundles/c"), "old");
}

}  // namespace
