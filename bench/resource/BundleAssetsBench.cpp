// 1,000 text assets taken through the bundle manager (open, dependencies,
// asset load, cache entry, release and unload) against reading the same
// bytes from 1,000 loose files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "BundleBuilder.h"
#include "core/EngineSetting.h"
#include "platform/AssetBundle.h"
#include "platform/DeviceProfile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextAsset.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/ResPathMgr.h"

namespace {

namespace fs = std::filesystem;
using namespace Quor::Resource::Bundle;

constexpr int kFolders = 10;
constexpr int kPerFolder = 100;

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("quor-bench-res-" + std::to_string(::getpid()));
  std::vector<std::string> paths;  // resource paths
  std::shared_ptr<EngineSetting> setting = std::make_shared<EngineSetting>();

  Fixture() {
    fs::remove_all(root);
    std::string text(512, 'q');
    for (int f = 0; f < kFolders; ++f) {
      for (int i = 0; i < kPerFolder; ++i) {
        std::string rel = "Text/F" + std::to_string(f) + "/t" + std::to_string(i);
        paths.push_back(rel);
        for (const fs::path& p : {root / "project/Assets/BundleResources" / (rel + ".txt"), root / "loose" / rel}) {
          fs::create_directories(p.parent_path());
          std::ofstream(p, std::ios::binary) << text << rel;
        }
      }
    }
    std::ofstream(root / "project/Assets/BundleResources/ConfigBundle/bundle.txt")
        << R"([{"DirPath":"Assets/BundleResources/Text","Strategy":1,"UsedMD5":true}])";
    Quor::Tools::BuildOptions o;
    o.project = root / "project";
    o.output = root / "package";
    if (!Quor::Tools::BuildBundles(o).ok) std::abort();

    platform::DeviceProfile p;
    p.platform = platform::RuntimePlatform::LinuxEditor;
    p.persistentDataPath = (root / "persist").string();
    p.streamingAssetsPath = (root / "package").string();
    platform::DeviceProfile::SetCurrent(p);
    setting->SetUsedAssetBundle(true);
    EngineSetting::SetLoader([s = setting] { return s; });
    platform::Debug::SetEnabled(false);  // the prefix offset logs a line per open
    ResPathMgr::Reinitialize();
    BundleMgr::Init();
  }
  ~Fixture() {
    BundleMgr::Reset();
    platform::AssetBundle::UnloadAllAssetBundles(true);
    platform::Debug::SetEnabled(true);
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void bundle_assets_1000(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& path : f.paths) {
      std::string bundle = BundleConfig::GetBundleName(path, false, true);
      auto b = BundleMgr::Load(bundle, false);
      std::string key = BundleConfig::GetAssetName(path);
      auto obj = BundleAssetCache::Get(key);
      if (!obj) {
        obj = b->LoadAsset(key);
        BundleAssetCache::Add(key, obj, bundle);
      }
      bytes += std::static_pointer_cast<platform::TextAsset>(obj)->Bytes().size();
    }
    benchmark::DoNotOptimize(bytes);
    for (const auto& path : f.paths) {
      std::string key = BundleConfig::GetAssetName(path);
      while (BundleAssetCache::Release(key)) {
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.paths.size()));
}

void bundle_assets_1000_baseline(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& path : f.paths) {
      auto data = platform::Files::ReadAllBytes(f.root / "loose" / path);
      bytes += data ? data->size() : 0;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.paths.size()));
}

BENCHMARK(bundle_assets_1000)->Unit(benchmark::kMillisecond);
BENCHMARK(bundle_assets_1000_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
