#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.h"
#include "platform/EngineMath.h"
#include "platform/Rigidbody.h"
#include "platform/lua/LuaBind.h"
#include "scene/MoveAgent.h"

using namespace platform;

namespace {

class MoveAgentTest : public scenetest::SceneFixture {
 protected:
  std::shared_ptr<MoveAgent> Mover(Vector3 at = Vector3(0), bool body = false) {
    auto go = Obj("mover", at);
    auto agent = go->AddComponent<MoveAgent>();
    if (body) agent->rigidbody = go->AddComponent<Rigidbody>();
    Step();  // started
    return agent;
  }
  Vector3 Pos(const std::shared_ptr<MoveAgent>& a) { return a->transform()->position(); }
};

TEST_F(MoveAgentTest, SpeedArgumentTruncatingToMinusOneKeepsTheSpeed) {
  struct Case {
    float given, speedAfter;
    bool moves;
  } cases[] = {
      {-1.0f, 2.0f, true},   // the default
      {-1.5f, 2.0f, true},   // truncates to -1
      {-2.0f, -2.0f, false}, // stored: no motion
      {-0.5f, -0.5f, false}, // truncates to 0, not -1
      {5.0f, 5.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    auto a = Mover();
    a->SetMoveSpeed(2);
    a->MoveTo(100, 0, 0, c.given);
    EXPECT_EQ(a->speed, c.speedAfter);
    Step();
    EXPECT_EQ(Pos(a).x > 0, c.moves);
    Destroy(a->gameObject());
  }
  // With no motion the arrival test still runs: a target already in reach ends the move.
  auto still = Mover();
  int calls = 0;
  still->MoveTo(0.05f, 0, 0, -2, false, 0.1f, [&] { ++calls; });
  Step();
  EXPECT_TRUE(still->arrived);
  EXPECT_EQ(calls, 1);
}

TEST_F(MoveAgentTest, GroundPlaneRangeIgnoresHeightAndSnapsOntoTheTarget) {
  auto plane = Mover();
  int calls = 0;
  plane->MoveTo(0, 10, 0, 1, false, 0.1f, [&] { ++calls; }, false);
  Step();
  EXPECT_TRUE(plane->arrived) << "10 straight above is within range on the ground plane";
  EXPECT_EQ(calls, 1);

  auto real = Mover({5, 0, 0});
  real->MoveTo(5, 10, 0, 1, false, 0.1f, {}, true);
  Step();
  EXPECT_FALSE(real->arrived);
  EXPECT_FLOAT_EQ(Pos(real).y, 0.02f);

  // Without a body the last step lands exactly on the target, height too.
  auto snap = Mover({20, 0, 0});
  snap->MoveTo(21, 3, 0.5f, 80, false);  // 1.6 per step: in reach at once on the plane
  Step();
  EXPECT_EQ(Pos(snap), Vector3(21, 3, 0.5f));
  EXPECT_FALSE(snap->arrived);  // arrival is tested at the next step
  Step();
  EXPECT_TRUE(snap->arrived);

  struct Range {
    Vector3 a, b;
    float range;
    bool real, within;
  } ranges[] = {
      {{0, 0, 0}, {3, 9, 4}, 5, false, true},   // boundary included, y ignored
      {{0, 0, 0}, {3, 9, 4}, 5, true, false},
      {{0, 0, 0}, {3, 0, 4}, 5, true, true},
      {{0, 0, 0}, {3, 0, 4.001f}, 5, false, false},
  };
  for (const auto& r : ranges) {
    snap->is_real_distance = r.real;
    EXPECT_EQ(snap->WithinRange(r.a, r.b, r.range), r.within);
  }
}

TEST_F(MoveAgentTest, AFastBodyArrivesInsteadOfSwingingAroundItsTarget) {
  // 20 units/s on a 0.02 s step is 0.4 per step, four times the stop
  // distance: at 1.03 away a full step each time would swing 0.23 / 0.17
  // around the target for ever.
  auto a = Mover({0, 0, 0}, true);
  int calls = 0;
  a->MoveTo(1.03f, 0, 0, 20, false, 0.1f, [&] { ++calls; });
  for (int i = 0; i < 10 && !a->arrived; ++i) Step();
  EXPECT_TRUE(a->arrived);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(Pos(a).x, 1.03f, 1e-5f);
  EXPECT_EQ(a->rigidbody->position(), Pos(a));  // body and transform agree
  Step(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(MoveAgentTest, TheCallbackRunsOnceAfterTheStateIsClearedAndMayStartTheNextMove) {
  auto a = Mover();
  std::vector<std::string> seen;
  a->MoveTo(0.3f, 0, 0, 50, false, 0.1f, [&] {
    seen.push_back(std::string("first arrived=") + (a->arrived ? "1" : "0") + " target=" +
                   (a->has_target_pos ? "1" : "0") + " call=" + (a->arrived_call ? "1" : "0"));
    a->MoveTo(0.3f, 0, 2, 50, false, 0.1f, [&] { seen.push_back("second"); });
  });
  Step(3);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], "first arrived=1 target=0 call=0");
  EXPECT_FALSE(a->arrived);  // the new move runs
  Step(5);
  EXPECT_EQ(seen, (std::vector<std::string>{seen[0], "second"}));
  EXPECT_NEAR(Pos(a).z, 2, 1e-5f);

  // A throwing callback is logged by the step; the move has ended anyway.
  a->MoveTo(0.3f, 0, 2, 50, false, 0.1f, [] { throw std::runtime_error("script failed"); });
  Step(2);
  EXPECT_TRUE(a->arrived);
  EXPECT_TRUE(logs.Contains(LogType::Error, "script failed"));
}

TEST_F(MoveAgentTest, FollowedObjectsInactiveEndTheMoveAndDestroyedOnesLeaveTheLastTarget) {
  auto target = Obj("target", {10, 0, 0});
  auto a = Mover();
  int calls = 0;
  a->MoveFollow(target->transform(), 5, false, 0.1f, [&] { ++calls; });
  Step();
  target->transform()->SetPosition({10, 0, 4});
  Step();
  EXPECT_EQ(a->target_pos, Vector3(10, 0, 4));
  target->SetActive(false);
  Step();
  EXPECT_TRUE(a->arrived);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a->follow);

  auto gone = Obj("gone", {1, 0, 0});
  a->MoveFollow(gone->transform(), 10, false, 0.1f, [&] { ++calls; });
  Step();
  DestroyImmediate(gone);
  for (int i = 0; i < 20 && !a->arrived; ++i) Step();
  EXPECT_TRUE(a->arrived);
  EXPECT_EQ(calls, 2);
  EXPECT_NEAR(Pos(a).x, 1, 0.1f);  // went on to the last known place

  a->MoveFollow(nullptr, 10);
  EXPECT_TRUE(a->arrived);
  EXPECT_TRUE(logs.Contains(LogType::Error, "MoveFollow"));
}

TEST_F(MoveAgentTest, FacingFollowsTheWayAndDirectionModeTurnsOnlyOnce) {
  auto a = Mover();
  a->MoveTo(0, 0, -10, 1);  // update_dir by default: turned at once
  EXPECT_NEAR(a->transform()->forward().z, -1, 1e-5f);
  EXPECT_EQ(a->last_pos, Vector3(0));  // the origin reads as "no update yet"
  Step();
  EXPECT_NEAR(a->transform()->forward().z, -1, 1e-5f);

  auto d = Mover({3, 0, 0});
  d->MoveDir(1, 0, 0, 10);
  EXPECT_FALSE(d->update_dir);
  EXPECT_NEAR(d->transform()->forward().x, 1, 1e-5f);
  d->transform()->SetForward({0, 0, 1});
  Step();
  EXPECT_FLOAT_EQ(Pos(d).x, 3.2f);
  EXPECT_NEAR(d->transform()->forward().z, 1, 1e-5f);  // not turned by the steps

  d->MoveDir(0, 0, 0, 10);  // a zero direction stands still
  Step();
  EXPECT_FLOAT_EQ(Pos(d).x, 3.2f);
  d->StopMove();
  EXPECT_TRUE(d->arrived);
}

TEST_F(MoveAgentTest, ScriptsMoveWithDefaultArgumentsAndAFunction) {
  auto a = Mover();
  lua::LuaEnv env;
  env.SetGlobal("agent", a);
  env.DoString(R"(
    arrivals = 0
    agent:SetMoveSpeed(50)
    agent:MoveTo(0.5, 0, 0, -1, false, 0.1, function() arrivals = arrivals + 1 end)
  )");
  Step(4);
  EXPECT_EQ(env.DoString("return arrivals")[0].As<int>(), 1);
  env.DoString("agent:MoveTo(0, 0, 3)");  // every default
  EXPECT_FLOAT_EQ(a->stop_distance, 0.1f);
  EXPECT_TRUE(a->update_dir);
  EXPECT_FLOAT_EQ(a->speed, 50);
}

}  // namespace
