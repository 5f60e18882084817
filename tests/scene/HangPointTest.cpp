/*
 * Covers the map markers: grey tint and merge flash of actors, grid cells, clouds, and what Lua
 * scripts reach. Actors change their looks through per-renderer property blocks and leave the
 * shared materials alone. Their grey and flash take effect in edit mode, so those tests call
 * SetCanEdit first. The flash is a tween whose updates write the strength, so a step is needed
 * before a renderer shows it. The fixture keeps the renderers of the actors it builds in one list,
 * three per actor in order of creation.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "platform/BezierPath.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Text.h"
#include "scene/HangPointActor.h"
#include "scene/HangPointFortress.h"
#include "scene/HangPointGVGCityBar.h"
#include "scene/HangPointGVGLink.h"
#include "scene/HangPointGVGPoint.h"
#include "scene/HangPointGrid.h"
#include "scene/HangPointMap.h"

using namespace platform;

namespace {

const Color kDark{0.2f, 0.2f, 0.2f, 1};

// A negative strength means the material gets no "_Strength" at all, which is not the same as 0.
std::shared_ptr<Material> Mat(Color c, float strength = -1) {
  auto m = Material::Create(std::make_shared<Shader>("Test/Actor"));
  m->SetColor(c);
  if (strength >= 0) m->SetFloat("_Strength", strength);
  return m;
}

// An actor (or fortress) whose three renderers' materials carry "_Strength"
// 0.5, nothing and 0.7.
class HangPointTest : public scenetest::SceneFixture {
 protected:
  template <class T = HangPointActor>
  std::shared_ptr<T> Actor() {
    auto go = Obj("actor");
    auto hp = go->AddComponent<T>();
    const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const float strengths[3] = {0.5f, -1, 0.7f};
    for (int i = 0; i < 3; ++i) {
      auto part = Obj("part" + std::to_string(i));
      part->transform()->SetParent(go->transform());
      auto r = part->AddComponent<MeshRenderer>();
      r->SetSharedMaterial(Mat(colours[i], strengths[i]));
      renderers.push_back(r);
    }
    // The list grows with each actor, so the last three entries belong to this one: a second actor
    // owns indices 3 to 5.
    hp->_renderers = {renderers.end() - 3, renderers.end()};
    Step();
    return hp;
  }
  float Strength(int i) { return renderers[i]->PropertyBlock().GetFloat("_Strength"); }
  bool HasStrength(int i) { return renderers[i]->PropertyBlock().HasFloat("_Strength"); }
  Color Tint(int i, const char* name = "_Color") { return renderers[i]->PropertyBlock().GetColor(name); }
  std::vector<std::shared_ptr<MeshRenderer>> renderers;
};

TEST_F(HangPointTest, GreyTintsOnlyInEditModeAndOnlyWhenSet) {
  auto hp = Actor();
  hp->SetGray(true);
  // Entering edit mode does not apply a grey stored before it; the later SetGray(true) does,
  // although the value is unchanged.
  hp->SetCanEdit(true);
  for (auto& r : renderers) EXPECT_EQ(r->PropertyBlockWrites(), 0);
  EXPECT_TRUE(hp->_materialPropertyBlock.empty());

  hp->SetGray(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Tint(i), kDark);
    EXPECT_EQ(Tint(i, "_BaseColor"), kDark);
  }
  EXPECT_FLOAT_EQ(hp->_strengths[0], 0.5f);
  // A material without "_Strength" is recorded as 0, which keeps the indices in step with the
  // renderers.
  EXPECT_FLOAT_EQ(hp->_strengths[1], 0);
  EXPECT_FLOAT_EQ(hp->_strengths[2], 0.7f);
  EXPECT_EQ(renderers[0]->InstancesMade(), 0);  // the shared material was read, never copied
  hp->SetGray(false);
  EXPECT_EQ(Tint(1), (Color{0, 1, 0, 1}));
  EXPECT_EQ(Tint(2, "_BaseColor"), (Color{0, 0, 1, 1}));
}

TEST_F(HangPointTest, MergeFlashesUpToTheFirstRendererWithoutStrengthAndNeverTwice) {
  auto hp = Actor();
  hp->SetCanEdit(true);
  hp->SetMerge(true);
  EXPECT_FLOAT_EQ(hp->_materialPropertyBlock[0]->GetFloat("_Strength"), -0.1f);
  EXPECT_FALSE(HasStrength(0));  // applied by the tween's updates
  Step();
  EXPECT_NEAR(Strength(0), -0.1f, 0.01f);
  EXPECT_FALSE(HasStrength(1));
  EXPECT_FALSE(HasStrength(2));  // the loop stopped at the renderer without "_Strength"
  // Merging again while the flash runs must not add a second tween on the same blocks.
  hp->SetMerge(true);
  EXPECT_EQ(hp->_flashTweens.size(), 1u);
  EXPECT_EQ(Tweens::ActiveCount(), 1u);

  Time::SetTimeScale(0);  // the flash runs on unscaled time
  // 25 frames of 0.02 s add 0.5 s, which takes the strength from -0.1 to the upper end of its
  // swing, 0.1.
  for (int i = 0; i < 25; ++i) rt.Tick(0.02f);
  EXPECT_NEAR(Strength(0), 0.1f, 0.02f);
  Time::SetTimeScale(1);

  hp->SetMerge(false);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  // Back to the material's own strength, not the value where the flash stopped.
  EXPECT_FLOAT_EQ(Strength(0), 0.5f);
}

TEST_F(HangPointTest, LeavingEditModeEndsTheFlashRestoresStrengthAndKeepsTheTint) {
  auto hp = Actor<HangPointFortress>();
  auto wheel = Obj("chelunyin");
  hp->chelunyin = wheel;
  hp->SetCanEdit(true);
  EXPECT_FALSE(wheel->activeSelf());  // hidden while editing
  hp->SetGray(true);
  hp->SetMerge(true);
  Step(10);
  hp->SetCanEdit(false);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
  EXPECT_TRUE(hp->_flashTweens.empty());
  EXPECT_FLOAT_EQ(Strength(0), 0.5f);
  EXPECT_EQ(Tint(0), kDark);
  EXPECT_TRUE(wheel->activeSelf());

  // Hidden by hand so that the second SetCanEdit(false) has something to undo.
  wheel->SetActive(false);
  hp->SetCanEdit(false);  // the mode change runs even for an unchanged value
  EXPECT_TRUE(wheel->activeSelf());
  hp->SetGray(false);  // outside edit mode: stored only
  EXPECT_EQ(Tint(0), kDark);
  EXPECT_FALSE(hp->gray());
}

TEST_F(HangPointTest, ResizedOrHollowRendererListsAreCoveredSafelyWithOneWarningEach) {
  auto hp = Actor();
  hp->SetCanEdit(true);
  hp->SetGray(true);  // prepared for three
  auto extra = Obj("extra")->AddComponent<MeshRenderer>();
  // The same renderer twice makes two entries beyond the three prepared. Both are left out, with
  // one warning for the two calls below.
  hp->_renderers.push_back(extra);
  hp->_renderers.push_back(extra);
  hp->SetGray(false);
  hp->SetMerge(true);
  EXPECT_EQ(extra->PropertyBlockWrites(), 0);
  EXPECT_EQ(logs.Count(LogType::Warning), 1u);

  // With one entry left, the loop must follow the list rather than the three prepared blocks, so
  // the second renderer keeps its green.
  hp->_renderers.resize(1);  // shorter than the prepared arrays
  hp->SetGray(true);
  EXPECT_EQ(Tint(0), kDark);
  EXPECT_EQ(Tint(1), (Color{0, 1, 0, 1}));  // not reached

  auto hollow = Actor();
  // Two kinds of missing entry: an empty pointer and, below, a renderer whose object was destroyed
  // while the pointer is still held. IsNull is what detects the second.
  hollow->_renderers[0] = nullptr;
  DestroyImmediate(renderers[4]->gameObject());  // the second of this actor
  ASSERT_TRUE(IsNull(hollow->_renderers[1]));
  // Drops the first actor's warning, so the count below is this actor's alone, over three calls.
  logs.Clear();
  hollow->SetCanEdit(true);
  hollow->SetGray(true);
  hollow->SetMerge(true);
  EXPECT_EQ(Tint(5), kDark);  // the third, index kept
  EXPECT_EQ(logs.Count(LogType::Warning), 1u);
  // Both missing entries are skipped, not taken as the end of the loop: the
  // third renderer flashes.
  EXPECT_EQ(hollow->_flashTweens.size(), 1u);
  Step();
  EXPECT_TRUE(HasStrength(5));
}

TEST_F(HangPointTest, GridTintsInAnyModeAndRestoresTheColoursTakenFirst) {
  auto grid = Obj("cell")->AddComponent<HangPointGrid>();
  std::shared_ptr<MeshRenderer> looks[3];
  const Color colours[3] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 1}};
  std::shared_ptr<GameObject>* slots[3] = {&grid->normal_obj, &grid->highlight_obj, &grid->lock_obj};
  for (int i = 0; i < 3; ++i) {
    *slots[i] = Obj("look" + std::to_string(i));
    looks[i] = (*slots[i])->AddComponent<MeshRenderer>();
    looks[i]->SetSharedMaterial(Mat(colours[i]));
  }
  grid->SetGray(true);
  for (auto& r : looks) EXPECT_EQ(r->PropertyBlock().GetColor("_Color"), kDark);
  // The originals were read at the first SetGray(true). Black set here must not come back, so the
  // highlight returns to yellow.
  looks[1]->sharedMaterial()->SetColor(Color{0, 0, 0, 1});  // later material changes are not taken
  grid->SetGray(false);
  grid->SetGray(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[i]->PropertyBlock().GetColor("_Color"), colours[i]);

  auto bare = Obj("bare")->AddComponent<HangPointGrid>();
  bare->SetGray(true);  // no looks at all: logged, nothing else
  EXPECT_EQ(logs.Count(LogType::Warning), 1u);
}

TEST_F(HangPointTest, CloudsSwitchOnlyOnARealChange) {
  auto map = Obj("map")->AddComponent<HangPointMap>();
  // The null entry has to be passed over whenever the clouds are switched.
  map->clouds = {Obj("c1"), Obj("c2"), nullptr};
  // A cloud switched by hand acts as the marker: if it keeps its state, the call did nothing.
  map->clouds[1]->SetActive(false);
  map->SetActiveCloud(true);  // equal to the default
  EXPECT_FALSE(map->clouds[1]->activeSelf());
  map->SetActiveCloud(false);
  EXPECT_FALSE(map->clouds[0]->activeSelf());
  map->clouds[0]->SetActive(true);
  map->SetActiveCloud(false);
  EXPECT_TRUE(map->clouds[0]->activeSelf());
  map->SetActiveCloud(true);
  EXPECT_TRUE(map->clouds[1]->activeSelf());
}

TEST_F(HangPointTest, ScriptsSeeFieldsHiddenNamesPropertiesAndTheBuffButton) {
  auto point = Obj("point")->AddComponent<HangPointGVGPoint>();
  point->tag = Obj("flag");
  point->name = {Obj("label")->AddComponent<Text>()};
  auto linkObj = Obj("link");
  // Added before the link, which takes the path when it is created; in the other order there would
  // be none to take yet.
  auto path = linkObj->AddComponent<BezierPathComponent>();
  auto link = linkObj->AddComponent<HangPointGVGLink>();
  EXPECT_EQ(link->path, path);  // taken from the object when created
  auto bar = Obj("bar")->AddComponent<HangPointGVGCityBar>();
  auto actor = Actor();

  lua::LuaEnv env;
  env.SetGlobal("point", point);
  env.SetGlobal("bar", bar);
  env.SetGlobal("actor", actor);
  // canEdit is set before gray, since the actor tints in edit mode. Lua lists count from 1, so
  // name[1] is the native index 0.
  auto r = env.DoString(R"(
    clicks = 0
    bar.onClickBuffCall = function() clicks = clicks + 1 end
    bar:OnClickBuffCall()
    actor.canEdit = true
    actor.gray = true
    return point.tag.name, #point.name, point.name[1].gameObject.name, actor.darkColor.r, #actor._renderers,
           actor.gray
  )");
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0].As<std::string>(), "flag");  // the field, not the engine object's tag
  EXPECT_EQ(r[1].As<int>(), 1);
  EXPECT_EQ(r[2].As<std::string>(), "label");
  EXPECT_FLOAT_EQ(static_cast<float>(r[3].Number()), 0.2f);
  EXPECT_EQ(r[4].As<int>(), 3);
  EXPECT_TRUE(r[5].As<bool>());
  EXPECT_EQ(Tint(0), kDark);

  // The template's button reaches the handler by message.
  bar->gameObject()->SendMessage("OnClickBuffCall");
  EXPECT_EQ(env.DoString("return clicks")[0].As<int>(), 2);
  bar->onClickBuffCall = {};
  bar->OnClickBuffCall();  // unset: nothing
}

}  // namespace
