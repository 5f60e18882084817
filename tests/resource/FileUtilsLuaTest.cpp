// The file toolbox as the scripts reach it.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaEnv.h"


namespace {

std::string Eval(platform::lua::LuaEnv& env, const std::string& code) {
  auto r = env.DoString(code);
  if (r.empty() || r[0].IsNil()) return "<nil>";
  if (auto* s = r[0].If<std::string>()) return *s;
  return "<not text>";
}

TEST(FileUtilsLuaTest, DigestsGzipAndErrorsReachTheScripts) {
  platform::lua::LuaEnv env;
  EXPECT_EQ(Eval(env, "return CS.Quor.Utils.FileUtils.md5('configbundle@1')"), "00755cf89f512c13df496578650f53ba");
  EXPECT_EQ(Eval(env, "local F = CS.Quor.Utils.FileUtils return F.Unzip(F.Zip('round\\0trip'))"),
            std::string("round\0trip", 10));
  EXPECT_EQ(Eval(env, "return tostring(CS.Quor.Utils.FileUtils.ComputeHash('a'))"), "649470159");
  {
    platform::LogCapture log;
    EXPECT_EQ(Eval(env, "return CS.Quor.Utils.FileUtils.md5file('/nonexistent/x')"), "");
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "md5file() fail, error:Could not find file '/nonexistent/x'"));
  }
  std::string err;
  err = Eval(env, "local ok, e = pcall(CS.AndroidAssetPlugin.IsAssetExists, 'version.txt') return tostring(e)");
  EXPECT_NE(err.find("AndroidAssetPlugin"), std::string::npos) << err;
}

}  // namespace
