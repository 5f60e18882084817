#include "hotupdate/Version.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <tuple>
#include <vector>

#include "core/utils/SystemExtend.h"
#include "platform/Log.h"
#include "resource/ResourceManager.h"

namespace Quor::HotUpdate {
namespace {

std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::shared_ptr<Version> FromFile(std::string (*read)(), const char* what) {
  try {
    return std::make_shared<Version>(read());
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string(what) + ": " + e.what());
    return nullptr;
  }
}

}  // namespace

std::string Version::Trimmed(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

Version::Version(std::string_view version) : String(Trimmed(version)) {
  auto parts = SplitDots(version);
  bool valid = parts.size() >= 3;
  int* fields[] = {&Main, &Sub, &Fix};
  for (size_t i = 0; i < 3 && i < parts.size(); ++i) {
    try {
      *fields[i] = SystemExtend::ToInt32(parts[i]);
    } catch (const std::exception&) {
      *fields[i] = 0;
      valid = false;
    }
  }
  if (!valid) platform::Debug::LogError("Invalid version text: " + String);
}

bool Version::IsReadable(std::string_view text) {
  auto parts = SplitDots(text);
  if (parts.size() < 3) return false;
  for (std::string_view p : parts) {
    if (!std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    int value = 0;
    if (!p.empty() && std::from_chars(p.data(), p.data() + p.size(), value).ec != std::errc()) return false;
  }
  return true;
}

std::shared_ptr<Version> Version::GetLocalVersion() {
  return FromFile(&Quor::Resource::ResourceManager::GetLocalVersion, "GetLocalVersion");
}

std::shared_ptr<Version> Version::GetInAppVersion() {
  return FromFile(&Quor::Resource::ResourceManager::GetPackageVersion, "GetInAppVersion");
}

bool Version::NeedUpdate(const Version* local, const Version* remote) {
  if (local == nullptr || remote == nullptr || local->Main != remote->Main) return false;
  if (local->Sub == remote->Sub) return local->Fix < remote->Fix;
  return local->Sub < remote->Sub;
}

bool Version::Less(const Version& self, const Version& other) {
  return std::tie(self.Main, self.Sub, self.Fix) < std::tie(other.Main, other.Sub, other.Fix);
}

bool Version::LessOrEqual(const Version& self, const Version& other) {
  return &self == &other || Less(self, other);
}

}  // namespace Quor::HotUpdate
