// 1,000 text assets taken through the bundle manager (open, dependencies,
// asset load, cache entry, release and unload) against a plain program
// reading the same 10 bundle files, indexing them and copying every asset;
// and, reported only, against reading the same bytes from 1,000 loose files.
// A 64 MiB bundle of 10,000 assets opened for 100 of them, against a memory
// map with the same index parse written plainly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>

#include <unistd.h>

#include "BundleBuilder.h"
#include "resource/PlainBundle.h"
#include "core/EngineSetting.h"
#include "platform/AssetBundle.h"
#include "platform/DeviceProfile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextAsset.h"
#include "resource/BundleAssetCache.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"
#include "resource/TextCase.h"

namespace {

namespace fs = std::filesystem;
using namespace Quor::Resource::Bundle;

constexpr int kFolders = 10;
constexpr int kPerFolder = 100;

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("quor-bench-res-" + std::to_string(::getpid()));
  std::vector<std::string> paths;  // resource paths
  // What the plain program knows of the same package: each bundle's file
  // and prefix length, the bundle of each folder, each asset's stored name.
  struct PlainBundle {
    std::string file;
    size_t prefix = 0;
  };
  std::vector<PlainBundle> plainBundles;
  std::unordered_map<std::string, size_t> plainFolders;
  std::vector<std::string> storedNames;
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
    // One bundle per folder: without its folder the rule file is never
    // written, and everything lands in the one default bundle.
    fs::create_directories(root / "project/Assets/BundleResources/ConfigBundle");
    std::ofstream(root / "project/Assets/BundleResources/ConfigBundle/bundle.txt")
        << R"([{"DirPath":"Assets/BundleResources/Text","Strategy":1,"UsedMD5":true}])";
    Quor::Tools::BuildOptions o;
    o.project = root / "project";
    o.output = root / "package";
    auto built = Quor::Tools::BuildBundles(o);
    if (!built.ok) std::abort();
    std::map<std::string, size_t> slots;
    for (const auto& path : paths) {
      const std::string& name = built.assetBundles.at(path);
      auto [it, fresh] = slots.emplace(name, plainBundles.size());
      if (fresh)
        plainBundles.push_back({(built.bundleDir / name).string(), Quor::Utils::FileUtils::BundlePrefix(name).size()});
      plainFolders[path.substr(0, path.rfind('/'))] = it->second;
      storedNames.push_back(Quor::Resource::ToLowerAscii(path));
    }
    if (plainBundles.size() != kFolders) std::abort();  // the packing the cases compare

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

void BundleManagerRound(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    size_t bytes = 0;
    for (const auto& path : f.paths) {
      const std::string& bundle = BundleConfig::CachedBundleName(path, false);
      auto b = BundleMgr::Load(bundle, false);
      std::string key = BundleConfig::GetAssetName(path);
      auto obj = BundleAssetCache::Get(key);
      if (!obj) {
        obj = b->LoadAsset(key);
        BundleAssetCache::Add(key, obj, bundle);  // as the loader does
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

void bundle_assets_1000(benchmark::State& state) { BundleManagerRound(state); }

void bundle_assets_1000_baseline(benchmark::State& state) {
  auto& f = Shared();
  std::vector<std::string> files(f.plainBundles.size());
  std::vector<plainbundle::Index> indexes(f.plainBundles.size());
  std::vector<bool> open(f.plainBundles.size());
  for (auto _ : state) {
    size_t bytes = 0;
    for (size_t i = 0; i < f.paths.size(); ++i) {
      const std::string& path = f.paths[i];
      size_t b = f.plainFolders.find(path.substr(0, path.rfind('/')))->second;
      if (!open[b]) {
        const auto& pb = f.plainBundles[b];
        if (!plainbundle::ReadFile(pb.file, files[b]) ||
            !indexes[b].Parse(std::string_view(files[b]).substr(pb.prefix))) {
          state.SkipWithError("plain bundle read failed");
          return;
        }
        open[b] = true;
      }
      std::string asset = indexes[b].Copy(std::string_view(files[b]).substr(f.plainBundles[b].prefix), f.storedNames[i]);
      bytes += asset.size();
      benchmark::DoNotOptimize(asset.data());
    }
    benchmark::DoNotOptimize(bytes);
    for (size_t b = 0; b < files.size(); ++b) {
      open[b] = false;
      std::string().swap(files[b]);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.paths.size()));
}

// Loose files are not how a game ships its assets: this ratio is reported
// for comparison only.
void bundle_assets_1000_loose(benchmark::State& state) { BundleManagerRound(state); }

void bundle_assets_1000_loose_baseline(benchmark::State& state) {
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
BENCHMARK(bundle_assets_1000_loose)->Unit(benchmark::kMillisecond);
BENCHMARK(bundle_assets_1000_loose_baseline)->Unit(benchmark::kMillisecond);

constexpr int kLargeAssets = 10000;
constexpr int kLargeLoads = 100;

struct LargeFixture {
  fs::path file = fs::temp_directory_path() / ("quor-bench-large-" + std::to_string(::getpid()) + ".bundle");
  std::vector<std::string> names;  // the 100 loaded, spread over the bundle

  LargeFixture() {
    platform::BundleContents c;
    c.name = "large";
    const size_t each = (64u << 20) / kLargeAssets;
    for (int i = 0; i < kLargeAssets; ++i) {
      platform::BundleEntry e;
      e.name = "assets/bundleresources/text/large/asset_" + std::to_string(i) + ".txt";
      e.payload.assign(each, static_cast<char>('a' + i % 26));
      c.assets.push_back(std::move(e));
    }
    for (int i = 0; i < kLargeLoads; ++i) names.push_back(c.assets[i * (kLargeAssets / kLargeLoads) + 7].name);
    std::ofstream(file, std::ios::binary) << platform::EncodeBundle(c);
  }
  ~LargeFixture() {
    std::error_code ec;
    fs::remove(file, ec);
  }
};

LargeFixture& Large() {
  static LargeFixture f;
  return f;
}

void bundle_open_large(benchmark::State& state) {
  auto& f = Large();
  for (auto _ : state) {
    auto b = platform::AssetBundle::OpenBundle(f.file.string());
    size_t bytes = 0;
    for (const auto& name : f.names)
      if (auto t = b->LoadAsset<platform::TextAsset>(name)) bytes += t->Bytes().size();
    if (bytes == 0) state.SkipWithError("nothing loaded");
    b->Unload(true);
    benchmark::DoNotOptimize(bytes);
  }
}

void bundle_open_large_baseline(benchmark::State& state) {
  auto& f = Large();
  for (auto _ : state) {
    plainbundle::Map map(f.file.string());
    plainbundle::Index index;
    if (!index.Parse(map.Bytes())) {
      state.SkipWithError("plain bundle read failed");
      return;
    }
    size_t bytes = 0;
    for (const auto& name : f.names) {
      std::string asset = index.Copy(map.Bytes(), name);
      bytes += asset.size();
      benchmark::DoNotOptimize(asset.data());
    }
    benchmark::DoNotOptimize(bytes);
  }
}

BENCHMARK(bundle_open_large)->Unit(benchmark::kMillisecond);
BENCHMARK(bundle_open_large_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
