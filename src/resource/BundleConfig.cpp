#include "resource/BundleConfig.h"

#include <cctype>
#include <regex>

#include "core/utils/DeviceUtils.h"
#include "platform/DeviceProfile.h"
#include "platform/Log.h"
#include "resource/BundleDataItem.h"
#include "resource/FileUtils.h"
#include "resource/TextCase.h"

namespace Quor::Resource::Bundle {

NameMap<std::unique_ptr<const std::string>> BundleConfig::_bundleNameCache;
std::unique_ptr<std::vector<BundleDataSetting>> BundleConfig::_bundleSettings;
std::unique_ptr<std::vector<BundleDataSetting>> BundleConfig::cachedPacks;

const BundleDataSetting BundleConfig::Default{BundleConfig::BaseDir, {}, static_cast<int>(BundlePackStrategy::SingleDir),
                                              "", true};
const BundleDataSetting BundleConfig::DefaultBundlePackStrategy{"", {}, static_cast<int>(BundlePackStrategy::SingleDir),
                                                                "", true};

namespace {

bool Blank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// std::regex has no match limit and compiles recursively: a pattern past
// this length is refused instead of risking the stack.
constexpr size_t kMaxStripPattern = 512;

std::string Strip(const std::string& name, const std::string& pattern) {
  if (pattern.size() > kMaxStripPattern) {
    platform::Debug::LogError("bundle name strip pattern longer than " + std::to_string(kMaxStripPattern) +
                              " characters, name left unstripped: " + name);
    return name;
  }
  try {
    return std::regex_replace(name, std::regex(pattern), "");
  } catch (const std::regex_error& e) {
    platform::Debug::LogError("bundle name strip failed for \"" + name + "\" with /" + pattern + "/: " + e.what());
    return name;
  }
}

}  // namespace

std::string BundleConfig::GetAssetName(const std::string& path) { return ToLowerAscii(path); }

std::vector<BundleDataSetting> BundleConfig::Packs() {
  if (!cachedPacks || Utils::DeviceUtils::IsEditor()) {
    auto packs = std::make_unique<std::vector<BundleDataSetting>>();
    for (const auto& item : BundleDataItem::GetConfig())
      packs->push_back(BundleDataSetting{item.DirPath, {}, item.Strategy, item.NameStrip, item.UsedMD5});
    cachedPacks = std::move(packs);
  }
  return *cachedPacks;
}

const std::vector<BundleDataSetting>& BundleConfig::GetBundleSetting() {
  if (_bundleSettings) return *_bundleSettings;
  auto rules = std::make_unique<std::vector<BundleDataSetting>>();
  const size_t base = std::char_traits<char>::length(BaseDir);
  for (const auto& pack : Packs()) {
    // The first 22 characters are cut unchecked; a shorter folder cannot be made relative.
    if (pack.DirPath.size() < base) {
      platform::Debug::LogError("bundle.txt rule skipped, DirPath shorter than \"" + std::string(BaseDir) +
                                "\": \"" + pack.DirPath + "\"");
      continue;
    }
    BundleDataSetting rel = pack;
    rel.DirPath = ToLowerAscii(pack.DirPath.substr(base));
    size_t lead = rel.DirPath.find_first_not_of('/');
    rel.DirPath = lead == std::string::npos ? std::string() : rel.DirPath.substr(lead);
    rules->push_back(std::move(rel));
  }
  _bundleSettings = std::move(rules);
  return *_bundleSettings;
}

const BundleDataSetting& BundleConfig::GetBundlePackStrategy(const std::string& relPath) {
  for (const auto& rule : GetBundleSetting()) {
    const std::string& dir = rule.DirPath;  // matched as dir + "/"
    if (relPath.size() > dir.size() && relPath[dir.size()] == '/' && relPath.compare(0, dir.size(), dir) == 0)
      return rule;
  }
  return DefaultBundlePackStrategy;
}

std::string BundleConfig::GetBundleName(const std::string& path, bool nameStrip, bool cacheName) {
  if (cacheName) return CachedBundleName(path, nameStrip);
  std::string p = ToLowerAscii(path);
  if (auto it = _bundleNameCache.find(p); it != _bundleNameCache.end()) return *it->second;
  return MakeBundleName(p, nameStrip);
}

const std::string& BundleConfig::CachedBundleName(const std::string& path, bool nameStrip) {
  static const std::string none;
  std::string p = ToLowerAscii(path);
  if (auto it = _bundleNameCache.find(p); it != _bundleNameCache.end()) return *it->second;
  std::string name = MakeBundleName(p, nameStrip);
  if (name.empty()) return none;  // nothing is cached
  auto& slot = _bundleNameCache[p];
  slot = std::make_unique<const std::string>(std::move(name));
  return *slot;
}

std::string BundleConfig::MakeBundleName(const std::string& p, bool nameStrip) {
  const BundleDataSetting& rule = GetBundlePackStrategy(p);
  std::string readable;
  std::string mark;
  switch (static_cast<BundlePackStrategy>(rule.Strategy)) {
    case BundlePackStrategy::SingleDir:
      readable = rule.DirPath.empty() ? DefaultBundle : rule.DirPath;
      mark = DirMark;
      break;
    case BundlePackStrategy::Dir: {
      auto slash = p.rfind('/');
      readable = slash == std::string::npos ? DefaultBundle : p.substr(0, slash);
      mark = DirMark;
      break;
    }
    case BundlePackStrategy::File:
      readable = p;
      mark = FileMark;
      break;
    default:
      platform::Debug::LogError("bundleName == null! path: " + p);
      return {};
  }
  if (nameStrip && !Blank(rule.SingleNameStrip)) readable = Strip(readable, rule.SingleNameStrip);
  std::string name = ToLowerAscii(readable) + mark;
  for (char& c : name)
    if (c == ' ' || c == '/') c = '_';
  if (rule.UsedMD5Name) name = Utils::FileUtils::MD5Path(name);
  return name;
}

void BundleConfig::Reset() {
  _bundleNameCache.clear();
  _bundleSettings.reset();
  cachedPacks.reset();
  BundleDataItem::BundleItems.reset();
}

}  // namespace Quor::Resource::Bundle
