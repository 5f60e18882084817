// The child finder's lookup from Lua and its authoring operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mvvm/ChildFinder.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/LuaText.h"

namespace {

using Oskrel::ChildFinder;

class ChildFinderTest : public ::testing::Test {
 protected:
  ChildFinderTest() {
    root = platform::GameObject::CreateWithRectTransform("Slots");
    finder = root->AddComponent<ChildFinder>();
    finder->Type = "Text";
    for (const char* name : {"gem", "coin", "key"}) {
      auto child = platform::GameObject::CreateWithRectTransform(name, root->transform());
      if (std::string(name) != "coin") child->AddComponent<platform::Text>();
      child->AddComponent<platform::Image>();
    }
    env.SetGlobal("finder", finder);
  }
  std::string NameAt(int i) const { return root->transform()->GetChild(i)->gameObject()->Name(); }

  platform::Runtime runtime;
  platform::lua::LuaEnv env;
  std::shared_ptr<platform::GameObject> root;
  std::shared_ptr<ChildFinder> finder;
};

TEST_F(ChildFinderTest, FindSkipsNullEntriesAndMatchesNamesExactly) {
  auto gem = root->transform()->GetChild(0)->gameObject()->GetComponent<platform::Text>();
  auto key = root->transform()->GetChild(2)->gameObject()->GetComponent<platform::Text>();
  auto gone = platform::GameObject::Create("key")->AddComponent<platform::Text>();
  platform::DestroyImmediate(gone);
  finder->Children = {nullptr, gone, gem, key};
  EXPECT_EQ(finder->Find("key"), key);
  EXPECT_EQ(finder->Find("gem"), gem);
  EXPECT_EQ(finder->Find("Gem"), nullptr);
  EXPECT_EQ(finder->Find("coin"), nullptr);
  EXPECT_EQ(quortest::FirstText(env, "return finder:Find('key').gameObject.name"), "key");
  EXPECT_EQ(quortest::FirstText(env, "return tostring(finder:Find('none'))"), "nil");
  EXPECT_EQ(quortest::FirstText(env, "return finder.Type .. #finder.Children"), "Text4");
}

TEST_F(ChildFinderTest, AuthoringFillsValidatesAndListsTypes) {
  finder->Fill(false);
  ASSERT_EQ(finder->Children.size(), 3u);
  EXPECT_NE(finder->Children[0], nullptr);
  EXPECT_EQ(finder->Children[1], nullptr) << "a child without the type keeps its place as null";
  EXPECT_EQ(NameAt(0), "gem");
  finder->Fill(true);
  EXPECT_EQ((std::vector<std::string>{NameAt(0), NameAt(1), NameAt(2)}), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(finder->Find("3"), finder->Children[2]);
  EXPECT_EQ(finder->TypeNames(), (std::vector<std::string>{"RectTransform", "Text", "Image"}));

  // Validate re-resolves each entry by its object, but only outside play.
  finder->Type = "Image";
  EXPECT_TRUE(finder->Validate());
  EXPECT_EQ(finder->Children[0]->GetType().name, "Text") << "left alone while playing";
  platform::DeviceProfile profile;
  profile.isPlaying = false;
  platform::ScopedDeviceProfile editing(profile);
  EXPECT_TRUE(finder->Validate());
  EXPECT_EQ(finder->Children[0]->GetType().name, "Image");
  EXPECT_EQ(finder->Children[1], nullptr);
}

}  // namespace
