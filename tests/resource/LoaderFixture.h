#pragma once
// Bundles built into a temporary package, a runtime stepped frame by frame,
// and the asset loader component on its own object.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "BundleFixture.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "resource/AssetsMgr.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleMgr.h"

namespace resource_test {

class LoaderFixture : public BundleFixture {
 protected:
  void SetUp() override {
    BundleFixture::SetUp();
    runtime_ = std::make_unique<platform::Runtime>();
    platform::Time::SetTimeScale(1);
  }
  void TearDown() override {
    Quor::Resource::AssetsMgr::resAsyncLoadAsset.Clear();
    Quor::Resource::Bundle::BundleAssetCache::Clear();
    runtime_.reset();
    BundleFixture::TearDown();
  }

  // Builds the package and starts the loader as start-up does.
  void Start(Quor::Tools::BuildOptions o = {}) {
    Build(std::move(o));
    loader = Quor::Resource::AssetsMgr::Inst();
    Quor::Resource::Bundle::BundleMgr::Init();
    Tick();  // the component's first frame: started, queue still empty
  }
  void Tick(float dt = 1.0f / 30) { runtime_->Tick(dt); }
  int Frame() const { return runtime_->FrameNumber(); }

  static int EntryCount(const std::string& key) {
    auto e = Quor::Resource::Bundle::BundleAssetCache::Entry(key);
    return e ? e->RefCount : 0;
  }
  static int BundleCount(const std::string& name) { return Quor::Resource::Bundle::BundleMgr::RefCount(name); }
  static bool Registered(const std::string& name) {
    std::shared_ptr<platform::AssetBundle> b;
    return Quor::Resource::Bundle::BundleMgr::TryGet(name, b);
  }

  std::shared_ptr<Quor::Resource::AssetsMgr> loader;

 private:
  std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace resource_test
