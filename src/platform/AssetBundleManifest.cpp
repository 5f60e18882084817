/*
 * Turns a JSON manifest into a map from bundle to direct dependencies and answers queries from it.
 * Only direct lists are stored; the full set is worked out by a walk on each call. Parsing is all
 * or nothing: one malformed list yields null and a reason instead of a partial map.
 */
#include "platform/AssetBundleManifest.h"

#include <deque>
#include <set>

#include <nlohmann/json.hpp>

namespace platform {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string name, std::string_view json,
                                                                std::string* error) {
  auto doc = nlohmann::json::parse(json, nullptr, false);
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::shared_ptr<AssetBundleManifest>();
  };
  if (doc.is_discarded() || !doc.is_object()) return fail("manifest is not a JSON object");
  auto it = doc.find("bundles");
  if (it == doc.end() || !it->is_object()) return fail("manifest has no \"bundles\" object");
  DependencyMap direct;
  for (auto& [bundle, deps] : it->items()) {
    if (!deps.is_array()) return fail("manifest dependency list is not an array");
    // Indexing creates the entry even for an empty list, so a bundle without dependencies still
    // appears among all bundles.
    auto& list = direct[bundle];
    for (auto& d : deps) {
      if (!d.is_string()) return fail("manifest dependency is not a string");
      list.push_back(d.get<std::string>());
    }
  }
  return std::make_shared<AssetBundleManifest>(std::move(name), std::move(direct));
}

// Writes the same shape Parse reads, so the output can be parsed back into an equal map.
std::string AssetBundleManifest::ToJson() const {
  nlohmann::json bundles = nlohmann::json::object();
  for (const auto& [k, v] : direct_) bundles[k] = v;
  return nlohmann::json{{"bundles", bundles}}.dump();
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  // Starting with the bundle itself keeps a cycle from listing it as its own dependency.
  std::set<std::string, std::less<>> seen{std::string(bundle)};
  std::deque<std::string> queue;
  auto visit = [&](std::string_view from) {
    auto it = direct_.find(from);
    // A dependency without an entry of its own is still listed; it just leads no further.
    if (it == direct_.end()) return;
    for (const auto& d : it->second) {
      if (seen.insert(d).second) {
        out.push_back(d);
        queue.push_back(d);
      }
    }
  };
  // Breadth first, nearest dependencies ahead. With A:[B,C], B:[D], C:[D], D:[A], asking for A
  // gives B, C, D: the second D and the return to A are already seen, which also ends the loop.
  visit(bundle);
  while (!queue.empty()) {
    std::string next = std::move(queue.front());
    queue.pop_front();
    visit(next);
  }
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  auto it = direct_.find(bundle);
  return it == direct_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : direct_) out.push_back(k);
  return out;
}

std::shared_ptr<Asset> AssetBundleManifest::Clone() const {
  auto c = std::make_shared<AssetBundleManifest>(Name(), direct_);
  c->CopyLinksFrom(*this);
  return c;
}

}  // namespace platform
