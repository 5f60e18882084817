// Range queries over the findable-object registry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "resource/objects/ObjectDicItem.h"

using namespace platform;
using Quor::ObjectDicItem;

namespace {

struct Item {
  const char* name;
  float x, y;
  const char* tag = "Untagged";
};

struct FindCase {
  const char* name;
  std::vector<Item> items;
  float range;
  int count;
  bool sort = false;
  bool is_forward = false;
  float yaw = 0;              // the centre's rotation about y
  Vector3 centre{0, 0, 0};    // where the asking item stands
  Vector3 pos{0, 0, 0};
  std::string except_tag{}, include_tag{};
  std::vector<std::string> found;  // in the order answered
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Item> kFour{{"A", 3, 0}, {"B", 1, 0}, {"C", 2, 0}, {"D", 0.5f, 0}};
const std::vector<Item> kCompass{{"E", 1, 0}, {"N", 0, 1}, {"W", -1, 0}, {"S", 0, -1}, {"SE", 1, -1}};
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class ObjectDicFind : public ::testing::TestWithParam<FindCase> {
 protected:
  void SetUp() override { ObjectDicItem::inst_id = 1; }
  Runtime rt;
};

TEST_P(ObjectDicFind, AnswersTheExpectedTransforms) {
  const auto& c = GetParam();
  auto me = GameObject::Create("Me");
  me->transform()->SetPosition(c.centre);
  me->transform()->SetEulerAngles({0, c.yaw, 0});
  auto asker = me->AddComponent<ObjectDicItem>();
  for (const auto& i : c.items) {
    auto go = GameObject::Create(i.name);
    go->transform()->SetPosition({i.x, i.y, 0});
    go->SetTag(i.tag);
    go->AddComponent<ObjectDicItem>();
  }
  auto result = asker->Find(c.range, c.count, nullptr, c.is_forward, c.pos, c.sort, c.except_tag, c.include_tag);
  std::vector<std::string> names;
  for (const auto& t : result) names.push_back(t->Name());
  EXPECT_EQ(names, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, ObjectDicFind,
    ::testing::Values(
        FindCase{.name = "CountTwoSortedTakesTheNearest", .items = kFour, .range = 10, .count = 2, .sort = true, .found = {"D", "B"}},
        FindCase{.name = "CountZeroAnswersAllInTableOrder", .items = kFour, .range = 10, .count = 0, .sort = true, .found = {"A", "B", "C", "D"}},
        FindCase{.name = "NoMoreThanCountIsNotSorted", .items = kFour, .range = 10, .count = 4, .sort = true, .found = {"A", "B", "C", "D"}},
        FindCase{.name = "CountTwoUnsortedKeepsTableOrder", .items = kFour, .range = 10, .count = 2, .sort = false, .found = {"A", "B"}},
        FindCase{.name = "NegativeCountAnswersNothing", .items = kFour, .range = 10, .count = -1, .sort = true, .found = {}},
        FindCase{.name = "ExactlyAtTheRangeIsKept", .items = {{"A", 3, 0}, {"B", 0, -3}, {"C", 3.01f, 0}}, .range = 3, .count = 0, .found = {"A", "B"}},
        FindCase{.name = "LargeRangesDoNotOverflow", .items = {{"Near", 500, 0}, {"Far", 1500, 0}}, .range = 1000, .count = 0, .found = {"Near"}},
        FindCase{.name = "FrontFacingYawZero", .items = kCompass, .range = 5, .count = 0, .sort = false, .is_forward = true, .yaw = 0, .found = {"E", "N", "W"}},
        FindCase{.name = "FrontFacingYawNinety", .items = kCompass, .range = 5, .count = 0, .sort = false, .is_forward = true, .yaw = 90, .found = {"E", "N", "S", "SE"}},
        FindCase{.name = "FrontFacingYawOneEighty", .items = kCompass, .range = 5, .count = 0, .sort = false, .is_forward = true, .yaw = 180, .found = {"E", "W", "S", "SE"}},
        FindCase{.name = "FrontFacingYawTwoSeventy", .items = kCompass, .range = 5, .count = 0, .sort = false, .is_forward = true, .yaw = 270, .found = {"N", "W", "S"}},
        FindCase{.name = "ExceptTagDrops", .items = {{"Foe", 1, 0, "Enemy"}, {"Pal", 1, 1}}, .range = 5, .count = 0, .except_tag = "Enemy", .found = {"Pal"}},
        FindCase{.name = "ExceptAndIncludeOnOneObjectKeeps", .items = {{"Foe", 1, 0, "Enemy"}, {"Pal", 1, 1}}, .range = 5, .count = 0, .except_tag = "Enemy", .include_tag = "Enemy", .found = {"Foe", "Pal"}},
        FindCase{.name = "IncludeAloneFiltersNothing", .items = {{"Foe", 1, 0, "Enemy"}, {"Pal", 1, 1}}, .range = 5, .count = 0, .include_tag = "Boss", .found = {"Foe", "Pal"}},
        FindCase{.name = "ZeroPosMeansTheCentre", .items = {{"Close", 101, 0}, {"Origin", 0.5f, 0}}, .range = 2, .count = 0, .centre = {100, 0, 0}, .found = {"Close"}},
        FindCase{.name = "GivenPosIsTheQueryPoint", .items = {{"There", 50.5f, 0}, {"Here", 1, 0}}, .range = 2, .count = 0, .pos = {50, 0, 0}, .found = {"There"}},
        FindCase{.name = "ZIsIgnored", .items = {{"Above", 1, 0}}, .range = 2, .count = 0, .pos = {0, 0, 0}, .found = {"Above"}},
        FindCase{.name = "NonFiniteRangeFindsNothing", .items = kFour, .range = kNaN, .count = 0, .found = {}},
        FindCase{.name = "InfiniteRangeFindsNothing", .items = kFour, .range = std::numeric_limits<float>::infinity(), .count = 0, .found = {}},
        FindCase{.name = "NonFinitePosFindsNothing", .items = kFour, .range = 10, .count = 0, .pos = {kNaN, 0, 0}, .found = {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObjectDicItem, EnablingGivesANewHandleAtTheEndAndDisabledItemsFindNothing) {
  Runtime rt;
  ObjectDicItem::inst_id = 1;
  auto me = GameObject::Create("Me")->AddComponent<ObjectDicItem>();
  auto a = GameObject::Create("A")->AddComponent<ObjectDicItem>();
  auto b = GameObject::Create("B")->AddComponent<ObjectDicItem>();
  EXPECT_EQ(me->id, 1);
  EXPECT_EQ(a->id, 2);
  a->SetEnabled(false);
  EXPECT_EQ(ObjectDicItem::ItemDic.size(), 2u);
  a->SetEnabled(true);
  EXPECT_EQ(a->id, 4);
  ASSERT_EQ(ObjectDicItem::ItemDic.size(), 3u);
  EXPECT_EQ(ObjectDicItem::ItemDic.back().item, a);
  auto found = me->Find(10, 0, nullptr, false, Vector3(0), false, "", "");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->Name(), "B");
  EXPECT_EQ(found[1]->Name(), "A");

  me->SetEnabled(false);
  EXPECT_TRUE(me->Find(10, 0, nullptr, false, Vector3(0), false, "", "").empty());
  // Not findable: never entered.
  auto hidden = GameObject::Create("Hidden");
  auto h = hidden->AddComponent<ObjectDicItem>();
  h->SetEnabled(false);
  h->CanBeFound = false;
  h->SetEnabled(true);
  EXPECT_EQ(ObjectDicItem::ItemDic.size(), 2u);
  DestroyImmediate(b->gameObject());
  EXPECT_EQ(ObjectDicItem::ItemDic.size(), 1u);
}

TEST(ObjectDicItem, ScriptsQueryAroundAnotherCentre) {
  Runtime rt;
  ObjectDicItem::inst_id = 1;
  auto me = GameObject::Create("Me")->AddComponent<ObjectDicItem>();
  auto hub = GameObject::Create("Hub");
  hub->transform()->SetPosition({20, 0, 0});
  auto near = GameObject::Create("Near");
  near->transform()->SetPosition({21, 0, 0});
  near->AddComponent<ObjectDicItem>();
  GameObject::Create("Home")->AddComponent<ObjectDicItem>();
  lua::LuaEnv env;
  env.SetGlobal("me", me);
  env.SetGlobal("hub", hub->transform());
  env.DoString(R"(
    local list = me:Find(2, 0, hub, false, CS.Engine.Vector3(0, 0, 0), true, nil, nil)
    n = #list
    first = list[1].name
    all = #me:Find(2, 0)
  )");
  EXPECT_EQ(env.GetGlobal<int>("n"), 1);
  EXPECT_EQ(env.GetGlobal<std::string>("first"), "Near");
  EXPECT_EQ(env.GetGlobal<int>("all"), 1);  // around itself: only Home
}

}  // namespace

TEST(ObjectDicItem, AQueryAfterALargerOneAnswersOnlyWhatIsRegisteredNow) {
  Runtime rt;
  ObjectDicItem::inst_id = 1;
  auto me = GameObject::Create("Me")->AddComponent<ObjectDicItem>();
  std::vector<std::shared_ptr<GameObject>> many;
  for (int i = 0; i < 40; ++i) {
    many.push_back(GameObject::Create("U" + std::to_string(i)));
    many.back()->transform()->SetPosition({static_cast<float>(i + 1), 0, 0});
    many.back()->AddComponent<ObjectDicItem>();
  }
  auto nearest = me->Find(100, 3, nullptr, false, Vector3(0), true, "", "");
  ASSERT_EQ(nearest.size(), 3u);
  EXPECT_EQ(nearest[2]->Name(), "U2");
  EXPECT_EQ(me->Find(100, 0, nullptr, false, Vector3(0), false, "", "").size(), 40u);
  for (size_t i = 0; i + 2 < many.size(); ++i) DestroyImmediate(many[i]);
  auto rest = me->Find(100, 0, nullptr, false, Vector3(0), true, "", "");
  ASSERT_EQ(rest.size(), 2u);
  EXPECT_EQ(rest[0]->Name(), "U38");
  EXPECT_EQ(rest[1]->Name(), "U39");
  auto one = me->Find(100, 1, nullptr, false, Vector3(0), true, "", "");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0]->Name(), "U38");
}
