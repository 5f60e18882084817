// The renderer's data asset and draw animations found through bundles built
// with the bundle builder and the built-in resources, and the renderer's
// hooks reaching them.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/RichMeshText.h"
#include "resource/LoaderFixture.h"
#include "richtext/RichTextMeshData.h"

using platform::LogType;
using platform::RichMeshDrawAnim;
using RichText::RichTextMeshData;

namespace {

class RichTextMeshDataTest : public resource_test::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    platform::Resources::SetRoot(dir / "builtin");
    Author("ConfigBundle/bundle.txt", "[" + Rule("RichText", 2) + "]");
  }
  void TearDown() override {
    if (auto d = RichTextMeshData::Peek()) d->ClearDrawAnimCache();
    platform::RichMeshText::SetDataHook(nullptr);
    platform::RichMeshText::SetDrawAnimHook(nullptr);
    platform::RichMeshText::SetData(nullptr);
    platform::Resources::UnloadAll();
    platform::Resources::SetRoot({});
    LoaderFixture::TearDown();
  }
  void BuiltIn(const std::string& rel, const std::string& json) {
    resource_test::WriteText(dir / "builtin" / (rel + ".json"), json);
  }
  static std::string Anim(float duration) {
    return R"({"$type":"RichMesh.RichTextDrawAnim","duration":)" + std::to_string(duration) + "}";
  }
  static std::shared_ptr<RichTextMeshData> Data() { return RichTextMeshData::Inst(); }
  static std::string NameOf(const std::shared_ptr<RichMeshDrawAnim>& a) { return a ? a->Name() : "<null>"; }
};

TEST_F(RichTextMeshDataTest, BundleCopyWinsAndAnotherTypeInTheBundleCountsAsAbsent) {
  Author("RichText/RichTextDrawAnims/fade.asset", Anim(2));
  Author("RichText/RichTextDrawAnims/plain.asset", R"({"duration":9})");  // no type: raw settings
  BuiltIn("RichTextDrawAnims/fade", Anim(5));
  BuiltIn("RichTextDrawAnims/plain", Anim(7));
  Start();
  auto fade = Data()->GetDrawAnim("fade");
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->duration, 2);
  EXPECT_EQ(fade->Name(), "fade");
  auto plain = Data()->GetDrawAnim("plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->duration, 7);
  EXPECT_EQ(Data()->GetDrawAnim("fade"), fade);  // cached
}

TEST_F(RichTextMeshDataTest, UnknownNameGetsTheFirstBuiltInByNameAndThatAnswerIsCached) {
  BuiltIn("RichTextDrawAnims/zoom", Anim(1));
  BuiltIn("RichTextDrawAnims/Sub/bounce", Anim(2));
  BuiltIn("RichTextDrawAnims/appear", Anim(3));
  Start();
  auto a = Data()->GetDrawAnim("misspelt");
  EXPECT_EQ(NameOf(a), "appear");
  EXPECT_EQ(Data()->CachedDrawAnims(), 1u);
  // Even once the name exists, the cached answer stands until a clear.
  BuiltIn("RichTextDrawAnims/misspelt", Anim(4));
  EXPECT_EQ(Data()->GetDrawAnim("misspelt"), a);
  Data()->ClearDrawAnimCache();
  EXPECT_EQ(NameOf(Data()->GetDrawAnim("misspelt")), "misspelt");
}

TEST_F(RichTextMeshDataTest, EmptyFolderGivesNullAndSearchesOnce) {
  Start();
  EXPECT_EQ(Data()->GetDrawAnim("fade"), nullptr);
  BuiltIn("RichTextDrawAnims/fade", Anim(1));
  EXPECT_EQ(Data()->GetDrawAnim("fade"), nullptr);
  EXPECT_EQ(Data()->CachedDrawAnims(), 1u);
}

TEST_F(RichTextMeshDataTest, NamesThatCouldLeaveTheFolderAreRefusedAndFallBack) {
  // Files the refused names would reach if they were joined as given.
  BuiltIn("secret", Anim(99));
  BuiltIn("RichTextDrawAnims/fallback", Anim(1));
  Author("RichText/secret.asset", Anim(98));
  Start();
  for (std::string name : {std::string("../secret"), std::string(".."), std::string("a\\..\\..\\secret"),
                           std::string("x\0/../../secret", 15), std::string(""), std::string("/secret")}) {
    SCOPED_TRACE(name);
    platform::LogCapture logs;
    auto a = Data()->GetDrawAnim(name);
    EXPECT_EQ(NameOf(a), "fallback");
    EXPECT_TRUE(logs.Contains(LogType::Error, "JoinUnderRoot refused"));
    EXPECT_FALSE(logs.Contains(LogType::Error, "LoadAsset"));
  }
}

TEST_F(RichTextMeshDataTest, RendererDataIsLoadedOnceAndRetriedWhileMissing) {
  Start();
  {
    platform::LogCapture logs;
    EXPECT_EQ(Data()->data(), nullptr);
    EXPECT_TRUE(logs.Contains(LogType::Log, "Rich-text renderer data is not initialized."));
  }
  BuiltIn("RichTextRendererData", R"({"$type":"RichMesh.RichTextRendererData"})");
  auto d = Data()->data();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LookupRebuilds(), 1);
  EXPECT_EQ(Data()->data(), d);
  EXPECT_EQ(d->LookupRebuilds(), 1);
  // Clearing drops it: loaded again, lookups rebuilt again.
  Data()->ClearDrawAnimCache();
  EXPECT_EQ(Data()->data(), d);
  EXPECT_EQ(d->LookupRebuilds(), 2);
  Data()->SetData(nullptr);
  EXPECT_EQ(Data()->data(), d);
  EXPECT_EQ(d->LookupRebuilds(), 3);
  // The quit handler clears both.
  Data()->GetDrawAnim("x");
  Data()->OnApplicationQuit();
  EXPECT_EQ(Data()->CachedDrawAnims(), 0u);
}

TEST_F(RichTextMeshDataTest, RendererAsksThroughTheHooksOnlyForEmptyOrOtherSlots) {
  BuiltIn("RichTextRendererData", R"({"$type":"RichMesh.RichTextRendererData"})");
  BuiltIn("RichTextDrawAnims/fade", Anim(1));
  BuiltIn("RichTextDrawAnims/appear", Anim(2));
  Start();
  RichTextMeshData::InstallRendererHooks();
  int asked = 0;
  platform::RichMeshText::SetDrawAnimHook([&](const std::string& n) {
    ++asked;
    return RichTextMeshData::Inst()->GetDrawAnim(n);
  });
  auto text = platform::GameObject::Create("t")->AddComponent<platform::RichMeshText>();
  text->SetText("<anim=fade>ab</anim>c<anim=nope>d");
  const auto& chars = text->characters();
  ASSERT_EQ(chars.size(), 4u);
  EXPECT_EQ(NameOf(chars[0].drawAnim), "fade");
  EXPECT_EQ(NameOf(chars[1].drawAnim), "fade");
  EXPECT_EQ(chars[2].drawAnim, nullptr);
  EXPECT_EQ(NameOf(chars[3].drawAnim), "appear");  // the fallback
  EXPECT_EQ(asked, 3);
  ASSERT_NE(platform::RichMeshText::Data(), nullptr);
  // A new layout keeps matching slots; the fallback's name differs, so it asks again.
  text->ForceRebuild();
  EXPECT_EQ(asked, 4);
  EXPECT_EQ(Data()->CachedDrawAnims(), 2u);
}

}  // namespace
