#pragma once
// A runtime stepped frame by frame with one pool group and a template.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "resource/pool/PoolGroup.h"
#include "resource/pool/PoolManager.h"

namespace pool_test {

class PoolFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Time::SetTimeScale(1);
    group = Oskrel::Pool::PoolManager::CreateGroup("Effects");
    ASSERT_TRUE(group);
    tpl = platform::GameObject::Create("Bullet");
    platform::GameObject::Create("Trail", tpl->transform());
  }

  // A pool of the template's transform with the settings `set` gives.
  template <class F>
  std::shared_ptr<Oskrel::Pool::ObjectPool> MakePool(F&& set, std::shared_ptr<platform::Component> t = nullptr) {
    auto pool = std::make_shared<Oskrel::Pool::ObjectPool>();
    pool->Template = t ? t : tpl->transform();
    set(*pool);
    group->InitializeObjectPool(pool);
    return pool;
  }
  void Tick(float dt = 0.1f) { rt.Tick(dt); }

  platform::Runtime rt;
  platform::LogCapture log;
  std::shared_ptr<Oskrel::Pool::PoolGroup> group;
  std::shared_ptr<platform::GameObject> tpl;
};

}  // namespace pool_test
