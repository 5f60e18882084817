// The request record's joined callbacks as the scripts see the field.
#include <gtest/gtest.h>

#include "platform/TextAsset.h"
#include "platform/lua/LuaBind.h"
#include "resource/AsyncResItem.h"

TEST(AsyncResItemLua, CallbackReadsAsOneFunctionAndAssignsAsOne) {
  platform::lua::LuaEnv env;
  auto item = std::make_shared<Quor::Resource::AsyncResItem>();
  int native = 0;
  item->AddCallback([&](std::shared_ptr<platform::Object>) { ++native; });
  item->AddCallback([&](std::shared_ptr<platform::Object>) { ++native; });
  env.SetGlobal("item", item);
  env.DoString(R"(
    local joined = item.Callback
    joined(nil)  -- both joined callbacks run
    item.Callback = function(asset) served = asset and asset.name or "none" end
  )");
  EXPECT_EQ(native, 2);
  ASSERT_EQ(item->Callback.size(), 1u);
  item->Complete(std::make_shared<platform::TextAsset>("hello", "hi"), true);
  EXPECT_EQ(env.GetGlobal<std::string>("served"), "hello");
  EXPECT_EQ(native, 2);
  env.DoString("item.Callback = nil cleared = item.Callback == nil");
  EXPECT_TRUE(item->Callback.empty());
  EXPECT_TRUE(env.GetGlobal<bool>("cleared"));
}
