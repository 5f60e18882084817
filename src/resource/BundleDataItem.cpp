#include "resource/BundleDataItem.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/EngineSetting.h"
#include "platform/AssetBundle.h"
#include "platform/Log.h"
#include "platform/TextAsset.h"
#include "resource/BundleConfig.h"
#include "resource/BundleMgr.h"
#include "resource/FileUtils.h"
#include "resource/ResPathMgr.h"
#include "resource/TextCase.h"

namespace Quor::Resource::Bundle {

std::unique_ptr<std::vector<ResItemInfo>> BundleDataItem::BundleItems;

namespace {

std::string TextOf(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

int ParseInt(const nlohmann::json& v) {
  std::string t = TextOf(v);
  int out = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
  if (ec != std::errc() || p != t.data() + t.size() || t.empty())
    throw std::invalid_argument("Input string was not in a correct format: " + t);
  return out;
}

bool ParseBool(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  std::string t = ToLowerAscii(TextOf(v));
  if (t == "true") return true;
  if (t == "false") return false;
  throw std::invalid_argument("String '" + TextOf(v) + "' was not recognized as a valid Boolean.");
}

}  // namespace

int BundleDataItem::SortFunc(const ResItemInfo& a, const ResItemInfo& b) {
  if (a.DirPath.size() != b.DirPath.size()) return a.DirPath.size() > b.DirPath.size() ? -1 : 1;
  int c = a.DirPath.compare(b.DirPath);
  return c > 0 ? -1 : (c < 0 ? 1 : 0);
}

std::vector<ResItemInfo> BundleDataItem::DeserializeResItem(const std::string& json) {
  std::vector<ResItemInfo> out;
  auto doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    platform::Debug::LogError("bundle.txt is not a JSON array");
    return out;
  }
  for (const auto& el : doc) {
    if (!el.is_object()) continue;
    ResItemInfo item;
    try {
      if (auto it = el.find("DirPath"); it != el.end()) item.DirPath = TextOf(*it);
      if (auto it = el.find("Strategy"); it != el.end()) item.Strategy = ParseInt(*it);
      if (auto it = el.find("UsedMD5"); it != el.end()) item.UsedMD5 = ParseBool(*it);
      if (auto it = el.find("NameStrip"); it != el.end()) item.NameStrip = TextOf(*it);
    } catch (const std::exception& e) {
      std::string keys;
      for (auto it = el.begin(); it != el.end(); ++it) keys += (keys.empty() ? "" : ",") + it.key();
      platform::Debug::LogError("出错了：" + keys + "\n" + e.what());
      continue;
    }
    out.push_back(std::move(item));
  }
  return out;
}

void BundleDataItem::AppendResItems(const std::vector<ResItemInfo>& items) {
  if (!BundleItems) BundleItems = std::make_unique<std::vector<ResItemInfo>>();
  BundleItems->insert(BundleItems->end(), items.begin(), items.end());
  std::stable_sort(BundleItems->begin(), BundleItems->end(),
                   [](const ResItemInfo& a, const ResItemInfo& b) { return SortFunc(a, b) < 0; });
}

std::vector<ResItemInfo> BundleDataItem::GetConfigByPath(const std::string& path) {
  std::string text = Utils::FileUtils::GetFileText(path);
  if (text.empty()) return {};
  return DeserializeResItem(text);
}

std::string BundleDataItem::LoadBundleConfig(const std::string& dirName, const std::string& assetName, bool) {
  std::string name = Utils::FileUtils::MD5Path(ToLowerAscii(dirName + BundleConfig::DirMark));
  std::shared_ptr<platform::AssetBundle> registered;
  BundleMgr::TryGet(name, registered);
  auto bundle = BundleMgr::LoadBundleFromFile(name);
  if (platform::IsNull(bundle)) return {};
  std::string text;
  if (auto asset = bundle->LoadAsset<platform::TextAsset>(assetName)) text = std::string(asset->Text());
  // Only a bundle opened here is unloaded; a registered one belongs to its loader.
  if (bundle != registered) bundle->Unload(true);
  return text;
}

const std::vector<ResItemInfo>& BundleDataItem::GetConfig() {
  if (BundleItems) return *BundleItems;
  std::string text;
  if (EngineSetting::Inst()->UsedAssetBundle()) {
    text = LoadBundleConfig("ConfigBundle", "bundle", true);
  } else {
    text = Utils::FileUtils::GetFileText((std::filesystem::path(ResPathMgr::GetProjectPath()) / ConfigPath).generic_string());
  }
  AppendResItems(text.empty() ? std::vector<ResItemInfo>{} : DeserializeResItem(text));
  return *BundleItems;
}

}  // namespace Quor::Resource::Bundle
