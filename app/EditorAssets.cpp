#include "EditorAssets.h"

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/AudioClip.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TextAsset.h"
#include "resource/AssetsMgr.h"

namespace Quor::App {

namespace {

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The asset an authoring file becomes, by its extension (as the bundle
// builder maps them).
std::shared_ptr<platform::Object> Load(const std::filesystem::path& root, const std::string& rel) {
  auto file = platform::JoinUnderRoot(root, rel);
  if (!file) return nullptr;
  auto bytes = platform::Files::ReadAllBytes(*file);
  if (!bytes) return nullptr;
  std::string data(bytes->begin(), bytes->end());
  std::string name = file->filename().string();
  for (std::string_view ext : {".tpl.json", ".atlas.json"})
    if (EndsWith(name, ext)) name.resize(name.size() - ext.size());
  if (auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);

  if (EndsWith(rel, ".tpl.json")) {
    auto doc = nlohmann::json::parse(data, nullptr, false);
    if (doc.is_discarded()) {
      platform::Debug::LogError("editor asset is not valid JSON: " + rel);
      return nullptr;
    }
    return std::make_shared<platform::PrefabAsset>(name, std::move(doc));
  }
  if (EndsWith(rel, ".ttf")) return std::make_shared<platform::RawAsset>(name, platform::AssetKind::Font, data);
  if (EndsWith(rel, ".wav") || EndsWith(rel, ".mp3") || EndsWith(rel, ".ogg"))
    return platform::AudioClip::FromPayload(name, data);
  if (EndsWith(rel, ".mat")) return std::make_shared<platform::RawAsset>(name, platform::AssetKind::Material, data);
  return std::make_shared<platform::TextAsset>(name, data);
}

}  // namespace

void InstallEditorAssets(const std::filesystem::path& projectRoot) {
  Resource::AssetsMgr::LoadMainAssetAtPath = [projectRoot](const std::string& rel) { return Load(projectRoot, rel); };
}

void UninstallEditorAssets() { Resource::AssetsMgr::LoadMainAssetAtPath = nullptr; }

}  // namespace Quor::App
