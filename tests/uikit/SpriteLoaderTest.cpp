// The sprite loaders against the real resource front end: what each key
// shows, and the references they hold on the atlas entry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UikitFixture.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneDocument.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIParticleEmitter.h"
#include "resource/ResourceManager.h"
#include "support/LuaText.h"
#include "uikit/EditBuyMoveItem.h"
#include "uikit/ImageSpriteLoader.h"
#include "uikit/UIParticleSpriteLoader.h"

namespace {

using Oskrel::ImageSpriteLoader;
using Oskrel::UIParticleSpriteLoader;
using Quor::Resource::ResourceManager;

class SpriteLoaderTest : public uikit_test::UikitFixture {
 protected:
  std::shared_ptr<ImageSpriteLoader> NewLoader(bool active = true) {
    auto go = platform::GameObject::Create("Icon");
    if (!active) go->SetActive(false);
    return go->AddComponent<ImageSpriteLoader>();
  }
  static std::shared_ptr<platform::Image> ImageOf(const std::shared_ptr<ImageSpriteLoader>& l) {
    return l->gameObject()->GetComponent<platform::Image>();
  }
  static std::string Shown(const std::shared_ptr<ImageSpriteLoader>& l) {
    auto img = ImageOf(l);
    if (!img->enabled()) return "<hidden>";
    return img->sprite() ? img->sprite()->Name() : "<none>";
  }
};

TEST_F(SpriteLoaderTest, CreatedWithoutKeyHidesItsImage) {
  auto loader = NewLoader();
  EXPECT_TRUE(loader->HasAwaked());
  EXPECT_EQ(loader->GetTarget(), ImageOf(loader));  // the required image fills the unset target
  EXPECT_EQ(Shown(loader), "<hidden>");
}

TEST_F(SpriteLoaderTest, KeysHoldOneAtlasReferenceAtATime) {
  auto loader = NewLoader();
  loader->SetSpriteKey("Common$icon_gold");
  EXPECT_EQ(Shown(loader), "icon_gold");
  EXPECT_EQ(EntryCount("atlas/common"), 1);
  EXPECT_EQ(loader->AtlasKey().value_or("<none>"), "Atlas/Common");

  loader->SetSpriteKey("Common$icon_gold");  // the same key: nothing loads again
  EXPECT_EQ(EntryCount("atlas/common"), 1);
  EXPECT_EQ(EntryCount("icon_gold"), 1);

  // A script keeps the atlas, so a change of key does not unload it.
  ASSERT_TRUE(ResourceManager::LoadAsset("Atlas/Common"));
  EXPECT_EQ(EntryCount("atlas/common"), 2);
  loader->SetSpriteKey("Other$icon_star");
  EXPECT_EQ(Shown(loader), "icon_star");
  EXPECT_EQ(EntryCount("atlas/common"), 1);
  EXPECT_EQ(EntryCount("atlas/other"), 1);

  loader->SetSpriteKey("");
  EXPECT_EQ(Shown(loader), "<hidden>");
  EXPECT_EQ(ImageOf(loader)->sprite(), nullptr);
  EXPECT_EQ(EntryCount("atlas/other"), 0);
  EXPECT_FALSE(loader->AtlasKey());
  EXPECT_EQ(loader->SpriteKey(), "");

  // The sprite is cached by name now: showing it again counts its own
  // entry, not the atlas (counts only ever err upward).
  loader->SetSpriteKey("Other$icon_star");
  EXPECT_EQ(Shown(loader), "icon_star");
  EXPECT_EQ(EntryCount("icon_star"), 2);
  EXPECT_EQ(EntryCount("atlas/other"), 0);

  loader->SetSpriteKey("Common$icon_gem");
  EXPECT_EQ(EntryCount("atlas/common"), 2);
  platform::DestroyImmediate(loader->gameObject());
  EXPECT_EQ(EntryCount("atlas/common"), 1);  // the script's reference stays
}

TEST_F(SpriteLoaderTest, KeyWrittenBeforeCreationIsAppliedAtCreation) {
  auto loader = NewLoader(false);
  EXPECT_FALSE(loader->HasAwaked());
  loader->SetSpriteKey("Common$icon_gem");
  EXPECT_EQ(EntryCount("atlas/common"), 0);  // only stored
  EXPECT_EQ(loader->SpriteKey(), "Common$icon_gem");

  loader->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(loader), "icon_gem");
  EXPECT_EQ(EntryCount("atlas/common"), 1);

  // A template carries the key the same way.
  auto doc = nlohmann::json::parse(R"({"name":"Row","components":[
      {"type":"Engine.UI.Image"},
      {"type":"Oskrel.ImageSpriteLoader","fields":{"spriteKey_":"Other$icon_star"}}]})");
  auto go = platform::SceneDocument::BuildObject(doc);
  ASSERT_TRUE(go);
  auto fromTemplate = go->GetComponent<ImageSpriteLoader>();
  ASSERT_TRUE(fromTemplate);
  EXPECT_EQ(Shown(fromTemplate), "icon_star");
}

TEST_F(SpriteLoaderTest, BadKeysAreLoggedAndShowNothing) {
  struct Case {
    const char* key;
    bool logged;     // "图片参数设置错误" + key
    const char* shown;
  } cases[] = {
      {"Common$icon_gold$x", true, "<hidden>"},
      {"icon_gold", true, "<hidden>"},
      {"$", false, "<none>"},             // two empty parts: a key, for an atlas named ""
      {"Common$missing", false, "<none>"},  // shown enabled without a sprite
      {"Nowhere$icon", false, "<none>"},
  };
  for (const auto& c : cases) {
    auto loader = NewLoader();
    loader->SetSpriteKey("Common$icon_gold");
    platform::LogCapture log;
    loader->SetSpriteKey(c.key);
    EXPECT_EQ(log.Contains(platform::LogType::Error, std::string("图片参数设置错误") + c.key), c.logged) << c.key;
    EXPECT_EQ(Shown(loader), c.shown) << c.key;
    EXPECT_EQ(loader->SpriteKey(), c.key);
    EXPECT_EQ(EntryCount("atlas/common"), 0) << c.key;  // the old key's reference went back

    log.Clear();
    loader->SetSpriteKey(c.key);  // the same bad key again does nothing
    EXPECT_EQ(log.Count(platform::LogType::Error), 0u) << c.key;
    platform::DestroyImmediate(loader->gameObject());
  }
}

TEST_F(SpriteLoaderTest, ParticleLoaderDrivesItsEmitter) {
  auto go = platform::GameObject::Create("Fx");
  auto loader = go->AddComponent<UIParticleSpriteLoader>();
  auto emitter = go->GetComponent<platform::UIParticleEmitter>();
  ASSERT_TRUE(emitter);
  EXPECT_FALSE(emitter->enabled());
  loader->SetSpriteKey("Common$icon_gem");
  EXPECT_TRUE(emitter->enabled());
  ASSERT_TRUE(emitter->sprite());
  EXPECT_EQ(emitter->sprite()->Name(), "icon_gem");
  EXPECT_EQ(EntryCount("atlas/common"), 1);
  loader->SetSpriteKey("");
  EXPECT_FALSE(emitter->enabled());
  EXPECT_EQ(emitter->sprite(), nullptr);
  EXPECT_EQ(EntryCount("atlas/common"), 0);
}

TEST_F(SpriteLoaderTest, ShopRowSetsItsLoadersFromTemplateAndScript) {
  auto doc = nlohmann::json::parse(R"({"name":"Row","components":[
      {"type":"EditBuyMoveItem","fields":{
        "rareIcon":{"ref":"Row/Rare","component":"Oskrel.ImageSpriteLoader"},
        "itemIcon":{"ref":"Row/Item","component":"Oskrel.ImageSpriteLoader"}}}],
    "children":[
      {"name":"Rare","components":[{"type":"Oskrel.ImageSpriteLoader"}]},
      {"name":"Item","components":[{"type":"Oskrel.ImageSpriteLoader"}]}]})");
  auto row = platform::SceneDocument::BuildObject(doc);
  ASSERT_TRUE(row);
  auto item = row->GetComponent<EditBuyMoveItem>();
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->itemIcon);

  platform::lua::LuaEnv env;
  env.SetGlobal("row", item);
  platform::LogCapture log;
  EXPECT_EQ(quortest::FirstText(env, R"(
    row:SetItemIcon('Common$icon_gold')
    row:SetBackground('Other$icon_star')
    row:SetStarIcon('Common$icon_gem')
    return row.itemIcon.SpriteKey .. '|' .. row.rareIcon.SpriteKey)"),
            "Common$icon_gold|Other$icon_star");
  EXPECT_EQ(Shown(item->itemIcon), "icon_gold");
  EXPECT_EQ(Shown(item->rareIcon), "icon_star");
  EXPECT_TRUE(log.Contains(platform::LogType::Error, "EditBuyMoveItem: starIcon is not set"));

  // Scripts write the key directly too; nil reads as empty.
  EXPECT_EQ(quortest::FirstText(env, "row.itemIcon.SpriteKey = nil return row.itemIcon.SpriteKey"), "");
  EXPECT_EQ(Shown(item->itemIcon), "<hidden>");
}

TEST_F(SpriteLoaderTest, ScriptsAddEveryKitComponentByName) {
  platform::lua::LuaEnv env;
  EXPECT_EQ(quortest::FirstText(env, R"(
    local names = {}
    for _, t in ipairs({'Oskrel.ImageSpriteLoader', 'Oskrel.UIParticleSpriteLoader', 'EditBuyMoveItem',
                        'Oskrel.AudioManager', 'Oskrel.AudioPlayer', 'Oskrel.EnableAudioPlayer'}) do
      local c = CS.Engine.GameObject(t):AddComponent(t)
      names[#names + 1] = c and 'ok' or t
    end
    local icon = CS.Engine.GameObject('Icon'):AddComponent('Oskrel.ImageSpriteLoader')
    icon.SpriteKey = 'Common$icon_gold'
    return table.concat(names, ' ') .. ' ' .. icon.SpriteKey)"),
            "ok ok ok ok ok ok Common$icon_gold");
  EXPECT_EQ(EntryCount("atlas/common"), 1);
}

}  // namespace
