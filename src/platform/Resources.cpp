#include "platform/Resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"

namespace platform {

namespace {

struct State {
  std::recursive_mutex mu;  // a reader may load another resource
  std::filesystem::path root;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> loaded;
  int unloadUnusedCalls = 0;
  bool warnedNoRoot = false;
};

State& St() {
  static State* s = new State();
  return *s;
}

void LoadError(std::string_view path, const std::string& why) {
  Debug::LogError("Resources.Load(\"" + std::string(path) + "\"): " + why);
}

std::shared_ptr<Object> LoadLocked(State& s, std::string_view path, const TypeInfo& type) {
  if (auto it = s.loaded.find(path); it != s.loaded.end()) {
    if (!it->second->IsDestroyed()) return it->second->GetType().IsA(type) ? it->second : nullptr;
    s.loaded.erase(it);
  }
  if (s.root.empty()) {
    if (!s.warnedNoRoot) Debug::LogWarning("Resources: no built-in resources folder is set");
    s.warnedNoRoot = true;
    return nullptr;
  }
  auto file = JoinUnderRoot(s.root, std::string(path) + ".json");
  if (!file || !Files::FileExists(*file)) return nullptr;
  auto text = Files::ReadAllText(*file);
  if (!text) return nullptr;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    LoadError(path, "malformed JSON in " + file->string() + ": " + e.what());
    return nullptr;
  }
  if (!doc.is_object()) {
    LoadError(path, "the document in " + file->string() + " is not a JSON object");
    return nullptr;
  }
  const DataAssetTypes::Entry* entry = nullptr;
  if (auto t = doc.find("$type"); t != doc.end()) {
    if (!t->is_string()) {
      LoadError(path, "\"$type\" is not a text in " + file->string());
      return nullptr;
    }
    entry = DataAssetTypes::Find(t->get<std::string>());
    if (!entry) {
      LoadError(path, "unknown data-asset type \"" + t->get<std::string>() + "\"");
      return nullptr;
    }
    if (!entry->type->IsA(type)) return nullptr;
  } else {
    entry = DataAssetTypes::Find(type);
    if (!entry) {
      LoadError(path, "\"" + std::string(type.fullName) + "\" is not a registered data-asset type");
      return nullptr;
    }
  }
  std::shared_ptr<DataAsset> asset = entry->create();
  asset->SetName(file->stem().string());
  try {
    entry->read(*asset, doc);
  } catch (const std::exception& e) {
    LoadError(path, "bad field in " + file->string() + ": " + e.what());
    return nullptr;
  }
  s.loaded.emplace(std::string(path), asset);
  return asset;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
  std::lock_guard<std::recursive_mutex> lock(St().mu);
  St().root = std::move(root);
  St().warnedNoRoot = false;
}

std::filesystem::path Resources::Root() {
  std::lock_guard<std::recursive_mutex> lock(St().mu);
  return St().root;
}

std::shared_ptr<Object> Resources::Load(std::string_view path, const TypeInfo& type) {
  std::lock_guard<std::recursive_mutex> lock(St().mu);
  return LoadLocked(St(), path, type);
}

std::vector<std::shared_ptr<Object>> Resources::LoadAll(std::string_view folder, const TypeInfo& type) {
  State& s = St();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  std::vector<std::shared_ptr<Object>> out;
  if (s.root.empty()) return out;
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  std::optional<std::filesystem::path> dir = folder.empty() ? s.root : JoinUnderRoot(s.root, folder);
  if (!dir) return out;
  std::vector<std::pair<std::string, std::shared_ptr<Object>>> found;
  for (const auto& file : Files::ListFiles(*dir, {"*.json", true, false})) {
    std::string key = file.lexically_relative(s.root).replace_extension().generic_string();
    if (auto o = LoadLocked(s, key, type)) found.emplace_back(std::move(key), std::move(o));
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second->Name() != b.second->Name()) return a.second->Name() < b.second->Name();
    return a.first < b.first;
  });
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

void Resources::UnloadAsset(const std::shared_ptr<Object>& asset) {
  if (!asset) return;
  State& s = St();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  std::erase_if(s.loaded, [&](const auto& kv) { return kv.second == asset; });
  asset->MarkDestroyed();
}

size_t Resources::UnloadUnusedAssets() {
  State& s = St();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  ++s.unloadUnusedCalls;
  return std::erase_if(s.loaded, [](const auto& kv) {
    if (kv.second.use_count() != 1) return false;
    kv.second->MarkDestroyed();
    return true;
  });
}

int Resources::UnloadUnusedAssetsCalls() {
  std::lock_guard<std::recursive_mutex> lock(St().mu);
  return St().unloadUnusedCalls;
}

size_t Resources::LoadedCount() {
  std::lock_guard<std::recursive_mutex> lock(St().mu);
  return St().loaded.size();
}

void Resources::UnloadAll() {
  State& s = St();
  std::lock_guard<std::recursive_mutex> lock(s.mu);
  for (auto& [path, o] : s.loaded) o->MarkDestroyed();
  s.loaded.clear();
}

}  // namespace platform
