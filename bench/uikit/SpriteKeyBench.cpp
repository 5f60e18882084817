// 100,000 sprite-key writes on an image loader, alternating two keys of one
// atlas that a script reference keeps loaded, against splitting the same
// keys and setting the sprites from a prebuilt name map with the same hide
// and show of the image.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>

#include <unistd.h>

#include "BundleBuilder.h"
#include "core/EngineSetting.h"
#include "platform/AssetBundle.h"
#include "platform/DeviceProfile.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/ui/Image.h"
#include "resource/AssetsMgr.h"
#include "resource/BundleMgr.h"
#include "resource/ResPathMgr.h"
#include "resource/ResourceManager.h"
#include "uikit/ImageSpriteLoader.h"

namespace {

namespace fs = std::filesystem;
using Quor::Resource::ResourceManager;

constexpr int kWrites = 100000;
const std::string kKeys[2] = {"Common$icon_gold", "Common$icon_gem"};

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("quor-bench-uikit-" + std::to_string(::getpid()));
  std::shared_ptr<EngineSetting> setting = std::make_shared<EngineSetting>();
  std::unique_ptr<platform::Runtime> rt;
  std::shared_ptr<Oskrel::ImageSpriteLoader> loader;
  std::shared_ptr<platform::Image> plainImage;
  std::unordered_map<std::string, std::shared_ptr<platform::Sprite>> sprites;

  Fixture() {
    fs::remove_all(root);
    auto write = [&](const std::string& rel, const std::string& text) {
      fs::path p = root / "project/Assets/BundleResources" / rel;
      fs::create_directories(p.parent_path());
      std::ofstream(p, std::ios::binary) << text;
    };
    write("ConfigBundle/bundle.txt", R"([{"DirPath":"Assets/BundleResources/Atlas","Strategy":2,"UsedMD5":false}])");
    write("Atlas/Common.atlas.json", R"({"sprites":["icon_gold","icon_gem"]})");
    Quor::Tools::BuildOptions o;
    o.project = root / "project";
    o.output = root / "package";
    o.platform = "Windows";
    if (!Quor::Tools::BuildBundles(o).ok) std::abort();

    platform::DeviceProfile p;
    p.platform = platform::RuntimePlatform::LinuxEditor;
    p.persistentDataPath = (root / "persist").string();
    p.streamingAssetsPath = (root / "package").string();
    p.dataPath = (root / "project/Assets").string();
    platform::DeviceProfile::SetCurrent(p);
    setting->SetUsedAssetBundle(true);
    EngineSetting::SetLoader([s = setting] { return s; });
    platform::Debug::SetEnabled(false);
    ResPathMgr::Reinitialize();
    rt = std::make_unique<platform::Runtime>();
    Quor::Resource::AssetsMgr::Inst();
    Quor::Resource::Bundle::BundleMgr::Init();
    rt->Tick(1.0f / 30);

    // The script's reference.
    auto atlas = std::dynamic_pointer_cast<platform::SpriteAtlas>(ResourceManager::LoadAsset("Atlas/Common"));
    if (!atlas) std::abort();
    loader = platform::GameObject::Create("Icon")->AddComponent<Oskrel::ImageSpriteLoader>();
    plainImage = platform::GameObject::Create("Plain")->AddComponent<platform::Image>();
    for (const char* name : {"icon_gold", "icon_gem"}) sprites[name] = atlas->GetSprite(name);
  }
  ~Fixture() {
    loader.reset();
    plainImage.reset();
    rt.reset();
    Quor::Resource::Bundle::BundleMgr::Reset();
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

void sprite_key_apply(benchmark::State& state) {
  auto& f = Shared();
  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) f.loader->SetSpriteKey(kKeys[i & 1]);
    benchmark::DoNotOptimize(f.loader->GetTarget()->sprite().get());
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}

void sprite_key_apply_baseline(benchmark::State& state) {
  auto& f = Shared();
  auto& image = *f.plainImage;
  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string& key = kKeys[i & 1];
      image.SetSprite(nullptr);
      image.SetEnabled(false);
      auto split = key.find('$');
      if (split == std::string::npos || key.find('$', split + 1) != std::string::npos) continue;
      std::string atlas = "Atlas/" + key.substr(0, split);
      benchmark::DoNotOptimize(atlas.data());
      auto it = f.sprites.find(key.substr(split + 1));
      image.SetSprite(it == f.sprites.end() ? nullptr : it->second);
      image.SetEnabled(true);
    }
    benchmark::DoNotOptimize(image.sprite().get());
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}

BENCHMARK(sprite_key_apply)->Unit(benchmark::kMillisecond);
BENCHMARK(sprite_key_apply_baseline)->Unit(benchmark::kMillisecond);

}  // namespace
