// The utility classes as the scripts reach them, through the binding layer.
#include <gtest/gtest.h>

#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PlayerPrefs.h"
#include "platform/Runtime.h"
#include "platform/Log.h"
#include "platform/ManagedHeap.h"
#include "platform/TempFolder.h"
#include "platform/WallClock.h"
#include "platform/lua/LuaBind.h"
#include "support/LuaText.h"


namespace {

using platform::lua::LuaEnv;
using platform::lua::LuaValue;

class UtilsLuaTest : public ::testing::Test {
 protected:
  std::string Run(const std::string& code) { return quortest::FirstText(env_, code); }
  std::string ErrorOf(const std::string& code) {
    return Run("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
  }
  LuaEnv env_;
};

TEST_F(UtilsLuaTest, GeometryByReferenceResults) {
  // The four by-reference points come back after the result, then the out point.
  EXPECT_EQ(Run(R"(
    local V = CS.Engine.Vector3
    local ok, a, b, c, d, p = CS.Quor.Utils.MathUtils.TryGetIntersectPointV3(
        V(0, 0, 0), V(2, 0, 2), V(0, 0, 2), V(2, 0, 0), V(9, 9, 9))
    return tostring(ok) .. " " .. b.x .. " " .. p.x .. "," .. p.z)"),
            "true 2.0 1.0,1.0");
  EXPECT_EQ(Run(R"(
    local V2 = CS.Engine.Vector2
    local square = {V2(0, 0), V2(10, 0), V2(10, 10), V2(0, 10)}
    return tostring(CS.Quor.Utils.MathUtils.PointInPolygonV2(V2(5, 5), square, 4, true)))"),
            "true");
  EXPECT_NE(ErrorOf("CS.Quor.Utils.MathUtils.PointInPolygonV2(CS.Engine.Vector2(0, 0), {}, 3, true)"), "");
}

TEST_F(UtilsLuaTest, ConversionsAndPathsRaiseLuaErrors) {
  EXPECT_EQ(Run("return tostring(CS.SystemExtend.ToInt32(' 12 '))"), "12");
  EXPECT_EQ(Run("return tostring(CS.SystemExtend.ToFloat('1.5'))"), "1.5");
  std::string err = ErrorOf("CS.SystemExtend.ToInt32('1.5')");
  EXPECT_NE(err.find("correct format"), std::string::npos) << err;
  EXPECT_NE(ErrorOf("CS.SystemExtend.ToByte('256')").find("too large"), std::string::npos);
  EXPECT_EQ(Run("return CS.SystemExtend.GetFileRelativePath('/a/b/c/d.txt', 'b')"), "c/d.txt");
  EXPECT_EQ(Run("return CS.SystemExtend.GetDirRelativePath('/a/b/c', '/a')"), "b/c/");
  EXPECT_EQ(Run("return tostring(CS.SystemExtend.IsNull(nil))"), "true");
  EXPECT_EQ(Run("return tostring(CS.SystemExtend.IsNull(5) or CS.Extension.IsNull({}))"), "false");
}

TEST_F(UtilsLuaTest, TimeDeviceAndCustomData) {
  platform::WallClock::SetFixed(platform::WallClock::TimePoint(std::chrono::milliseconds(1500)));
  EXPECT_EQ(Run("return tostring(CS.Quor.Utils.Common.GetTimestamp())"), "2");
  platform::WallClock::SetSource({});
  EXPECT_EQ(Run("return CS.Quor.Utils.Common.GetBaseVersion('1.2.3')"), "1");
  EXPECT_EQ(Run("return CS.Quor.Utils.DeviceUtils.GetLanguageCode(22)"), "jp");

  platform::testing::TempFolder tmp;
  platform::DeviceProfile p;
  p.persistentDataPath = tmp.path().string();
  p.platform = platform::RuntimePlatform::Android;
  platform::ScopedDeviceProfile profile(std::move(p));
  EXPECT_EQ(Run("return CS.Quor.Utils.DeviceUtils.GetPlatformStr()"), "ANDROID");
  EXPECT_EQ(Run(R"(
    local E = CS.Quor.Utils.EngineUtils
    E.AppendAllText('notes', 'hi')
    return E.GetCustomData('notes'))"),
            "\nhi");
  platform::LogCapture log;
  EXPECT_EQ(Run("return CS.Quor.Utils.EngineUtils.GetCustomData('../x', 'dflt')"), "dflt");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "../x"));
  EXPECT_EQ(Run("return CS.Quor.Utils.EngineUtils.CustomDataPath"), (tmp.path() / "CustomData").string());

  platform::PlayerPrefs::OpenInMemory();
  EXPECT_EQ(Run(R"(
    local E = CS.Quor.Utils.EngineUtils
    local before = E.GetPlayerData('PlayerLanguage')
    E.SetPlayerData('PlayerLanguage', 'jp')
    return '[' .. before .. ']' .. E.GetPlayerData('PlayerLanguage', 'en'))"),
            "[]jp");
  platform::PlayerPrefs::Close();
}

TEST_F(UtilsLuaTest, RaycastHitsReachTheScripts) {
  platform::Runtime rt;
  auto go = platform::GameObject::Create("target");
  go->transform()->SetPosition({0, 0, 5});
  go->AddComponent<platform::SphereCollider>();
  EXPECT_EQ(Run(R"(
    local V = CS.Engine.Vector3
    local E = CS.Quor.Utils.EngineUtils
    local hit = E.RaycastLine(V(0, 0, 0), V(0, 0, 1))
    local all = E.RayCastLayer(V(0, 0, 0), V(0, 0, 1), 100, E.GetLayerBynNames({'Default'}))
    local miss = E.RaycastLine(V(0, 0, 0), V(0, 1, 0))
    return hit.distance .. " " .. #all .. " " .. tostring(miss.collider == nil))"),
            "4.5 1 true");

  // A destroyed object is null for every null test, although the script still holds it.
  platform::DestroyImmediate(go->GetComponent<platform::SphereCollider>());
  auto gone = platform::GameObject::Create("gone");
  env_.SetGlobal("gone", gone);
  platform::DestroyImmediate(gone);
  EXPECT_EQ(Run("return tostring(CS.SystemExtend.IsNull(gone)) .. tostring(CS.Quor.Utils.EngineUtils.IsNull(gone))"),
            "truetrue");

  // Exact type tests take any script value.
  env_.SetGlobal("go", go);
  EXPECT_EQ(Run(R"(
    local E, V = CS.Quor.Utils.EngineUtils, CS.Engine.Vector3
    local r = {}
    for _, v in ipairs({E.IsVector3(V(1, 2, 3)), E.IsVector3(CS.Engine.Vector2(1, 2)),
                        E.IsVector3({x = 1, y = 2, z = 3}), E.IsVector3(5), E.IsVector2(CS.Engine.Vector2(1, 2)),
                        E.IsSceneObject(go), E.IsSceneObject('go'), E.IsTransform(true)}) do
      r[#r + 1] = tostring(v)
    end
    return table.concat(r, " "))"),
            "true false false false true true false false");

  // Component types named by text; an unknown name gives nil and a log line.
  EXPECT_EQ(Run(R"(
    local c = CS.Extension.RequireComponent(go, 'Engine.BoxCollider')
    local again = CS.EngineExtend.SafeAddComponent(go, 'BoxCollider')
    return tostring(c ~= nil and c == again))"),
            "true");
  platform::LogCapture log;
  EXPECT_EQ(Run("return tostring(CS.EngineExtend.SafeAddComponent(go, 'Nope'))"), "nil");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "Nope"));
  EXPECT_EQ(go->GetComponents<platform::BoxCollider>().size(), 1u);
}

TEST_F(UtilsLuaTest, CollectGarbageRunsAFullCollectionAndLogsItsTime) {
  int before = platform::ManagedHeap::CollectCount();
  platform::LogCapture log;
  Run("CS.Quor.Utils.EngineUtils.CollectGarbage()");
  EXPECT_EQ(platform::ManagedHeap::CollectCount(), before + 1);
  auto lines = log.Texts(platform::LogType::Log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("CollectGarbage! use ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].substr(lines[0].size() - 3), " ms");
}

}  // namespace
