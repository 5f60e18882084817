/*
 * Checks how a CollisionUtils component turns physics contacts, a ray probe, ground contact and
 * leaving the camera view into callbacks. The fixture puts it on a bullet whose trigger callbacks
 * append to one shared log; the tests arm a feature, step the scene, then read that log or a local
 * counter. Arming has to come before the step, and the remembered last objects decide whether a
 * hit is reported again. The last test hands over Lua functions and destroys their environment
 * while the component lives on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/Rigidbody.h"
#include "platform/lua/LuaBind.h"
#include "scene/CollisionUtils.h"

using namespace platform;

namespace {

class CollisionUtilsTest : public scenetest::SceneFixture {
 protected:
  // A bullet with its own sphere collider and a body, above the ground.
  std::shared_ptr<Quor::CollisionUtils> Bullet(Vector3 at = {0, 1, 0}) {
    auto go = Obj("bullet", at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    go->AddComponent<Rigidbody>();
    auto cu = go->AddComponent<Quor::CollisionUtils>();
    cu->SetTriggerEnterCall([this](std::shared_ptr<Collider> c) { calls.push_back("enter " + c->gameObject()->Name()); });
    cu->SetTriggerExitCall([this](std::shared_ptr<Collider> c) { calls.push_back("exit " + c->gameObject()->Name()); });
    cu->SetTriggerEnter2DCall(
        [this](std::shared_ptr<Collider2D> c) { calls.push_back("enter2D " + c->gameObject()->Name()); });
    cu->SetTriggerExit2DCall(
        [this](std::shared_ptr<Collider2D> c) { calls.push_back("exit2D " + c->gameObject()->Name()); });
    return cu;
  }
  std::shared_ptr<GameObject> Target(const std::string& name, Vector3 at, bool trigger = false) {
    auto go = Obj(name, at);
    auto s = go->AddComponent<SphereCollider>();
    s->SetIsTrigger(trigger);
    return go;
  }
  // Returns the log and empties it, so an expectation sees just the calls made since the previous
  // Take.
  std::vector<std::string> Take() {
    auto out = calls;
    calls.clear();
    return out;
  }
  std::vector<std::string> calls;
};
using Strings = std::vector<std::string>;

TEST_F(CollisionUtilsTest, TheProbeReportsAnObjectOnceUntilReopenedAndNeverItsOwnCollider) {
  auto cu = Bullet();
  auto wall = Target("wall", {0, 1, 5});
  cu->OpenRayCast(-1, 10, {0, 0, 1});
  // Three steps with the wall in the ray give one report, because the hit object is remembered in
  // last_raycast_obj and the same object is not reported again.
  Step(3);
  EXPECT_EQ(Take(), (Strings{"enter wall"}));  // the ray starts inside its own sphere: not hit
  EXPECT_EQ(cu->last_raycast_obj, wall);

  // Opening again forgets the remembered object, even without a close in between.
  cu->OpenRayCast(-1, 10, {0, 0, 1});
  Step();
  EXPECT_EQ(Take(), (Strings{"enter wall"}));

  // Unsorted: the first hit is the older collider even when it is farther.
  auto nearer = Target("nearer", {0, 1, 2});
  cu->OpenRayCast(-1, 10, {0, 0, 1});
  Step();
  EXPECT_EQ(Take(), (Strings{"enter wall"}));

  cu->CloseRayCast();
  EXPECT_FALSE(cu->last_raycast_obj);
  Step();
  EXPECT_TRUE(Take().empty());
  cu->OpenRayCast(1 << 5, 10, {0, 0, 1});  // a mask no target is on
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(CollisionUtilsTest, ATriggerContactCountsAsTheProbesLastObject) {
  auto cu = Bullet({0, 1, 0});
  // The centres are 0.8 apart and the bullet's radius is 0.5, so the contact relies on the
  // target's default radius being above 0.3.
  auto zone = Target("zone", {0, 1, 0.8f}, true);  // touching the bullet, and ahead of its ray
  cu->OpenRayCast(-1, 10, {0, 0, 1});
  Step(3);
  // The contact (fixed step) came first; the probe's hit on the same object adds nothing.
  EXPECT_EQ(Take(), (Strings{"enter zone"}));
  EXPECT_EQ(cu->last_trigger_obj, zone);
  EXPECT_FALSE(cu->last_raycast_obj);
}

TEST_F(CollisionUtilsTest, TriggerContactsReachTheFunctionsIn3DAnd2DUntilAColliderGoes) {
  auto cu = Bullet({0, 1, 0});
  auto go = cu->gameObject();
  // The 2D shapes sit on the same two objects as the 3D ones, so a single step has to deliver both
  // kinds of contact, the 3D one first.
  go->AddComponent<CircleCollider2D>()->radius = 0.5f;
  go->AddComponent<Rigidbody2D>();
  auto zone = Target("zone", {0, 1, 0}, true);
  auto box = zone->AddComponent<BoxCollider2D>();
  box->SetIsTrigger(true);
  Step();
  EXPECT_EQ(Take(), (Strings{"enter zone", "enter2D zone"}));
  EXPECT_EQ(cu->last_trigger_obj, zone);
  box->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Strings{"exit2D zone"}));
  Destroy(zone->GetComponent<SphereCollider>());
  Step(2);
  EXPECT_EQ(Take(), (Strings{"exit zone"}));
  EXPECT_EQ(cu->last_trigger_obj, zone);  // exits leave the remembered object
}

TEST_F(CollisionUtilsTest, GroundContactFiresOncePerArmingAndMayReArmFromInside) {
  auto cu = Bullet({0, 0.1f, 0});
  int hits = 0;
  cu->SetWallTrigger([&] { ++hits; });
  Step();
  EXPECT_EQ(hits, 0) << "0.1f is 0.1000000015, not below 0.1";
  // Below the limit for three steps, yet one hit: firing uses up the arming.
  cu->transform()->SetPosition({0, 0.09f, 0});
  Step(3);
  EXPECT_EQ(hits, 1);

  int rearmed = 0;
  // Calls 1 and 2 arm again and call 3 does not, so five steps end at 3. If the component cleared
  // its function after the call instead of before, it would wipe the new arming and the count
  // would stay at 1.
  std::function<void()> arm = [&] {
    ++rearmed;
    if (rearmed < 3) cu->SetWallTrigger(arm);  // armed again from inside the call
  };
  cu->SetWallTrigger(arm);
  Step(5);
  EXPECT_EQ(rearmed, 3);
}

TEST_F(CollisionUtilsTest, LeavingTheViewFiresOncePerExitIncludingBehindTheCamera) {
  MainCamera({0, 0, -10});
  auto cu = Bullet({0, 1, 0});
  std::vector<Vector2> edges;
  cu->SetTriggerScreenEdgeCall([&](float x, float y) { edges.push_back({x, y}); });
  Step();
  EXPECT_TRUE(edges.empty());
  cu->transform()->SetPosition({200, 1, 0});
  Step(3);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_GT(edges[0].x, 1);
  // One step back in view is needed so that the next departure counts as a new exit.
  cu->transform()->SetPosition({0, 1, 0});
  Step();
  // The camera is at z -10, so this point is 10 behind it. Its x lands between 0 and 1 like that
  // of a visible point, so the depth has to be tested as well as the viewport range.
  cu->transform()->SetPosition({0, 1, -20});  // behind: projects mirrored near the centre
  Step();
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_GE(edges[1].x, 0);
  EXPECT_LE(edges[1].x, 1);
  cu->SetTriggerScreenEdgeCall([&](float x, float y) { edges.push_back({x, y}); });  // re-arms
  Step();
  EXPECT_EQ(edges.size(), 3u);
}

TEST_F(CollisionUtilsTest, NoMainCameraSkipsTheEdgeWithOneError) {
  auto cu = Bullet();
  int edges = 0;
  cu->SetTriggerScreenEdgeCall([&](float, float) { ++edges; });
  Step(4);
  EXPECT_EQ(edges, 0);
  EXPECT_EQ(logs.Count(LogType::Error), 1u);
}

TEST_F(CollisionUtilsTest, ScriptFunctionsGetTheColliderAndGoInertWithTheirEnvironment) {
  auto cu = Bullet();
  auto wall = Target("wall", {0, 1, 5});
  {
    lua::LuaEnv env;
    env.SetGlobal("cu", cu);
    env.DoString(R"(
      hit = nil
      cu:SetTriggerEnterCall(function(c) hit = c.gameObject.name end)
      cu:OpenRayCast(-1, 10, CS.Engine.Vector3(0, 0, 1))
    )");
    Step();
    EXPECT_EQ(env.DoString("return hit")[0].As<std::string>(), "wall");
  }
  // Opening the probe again makes the wall reportable once more, which is what drives a call into
  // the dead function.
  cu->OpenRayCast(-1, 10, {0, 0, 1});
  Step();  // the function's environment is gone: logged, no crash
  EXPECT_GE(logs.Count(LogType::Error), 1u);

  // Something that is not a function is refused to the script, which goes on.
  lua::LuaEnv env;
  env.SetGlobal("cu", cu);
  // pcall catches the error raised for the number, so the chunk runs on and returns false; the
  // stored function must still be empty afterwards.
  auto r = env.DoString(R"(
    local ok = pcall(function() cu:SetWallTrigger(5) end)
    return ok
  )");
  EXPECT_FALSE(r[0].As<bool>());
  EXPECT_FALSE(cu->_onTriggerWallFunc);
}

}  // namespace
