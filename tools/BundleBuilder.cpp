#include "BundleBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "core/utils/JsonEx.h"
#include "platform/AssetBundleManifest.h"
#include "platform/BundleFormat.h"
#include "platform/Files.h"
#include "resource/BundleConfig.h"
#include "resource/BundleDataItem.h"
#include "resource/FileUtils.h"
#include "resource/TextCase.h"

namespace Quor::Tools {

namespace {

using Resource::Bundle::BundleConfig;
using Resource::Bundle::BundleDataItem;
using Resource::Bundle::BundlePackStrategy;
using Utils::FileUtils;
using platform::AssetKind;

constexpr const char* kConfigDir = "ConfigBundle";

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Source {
  fs::path file;
  std::string resourcePath;  // without extension
  AssetKind kind = AssetKind::Text;
  bool scene = false;
};

// Kind and resource path from the file name; compound endings first.
bool Classify(const std::string& rel, Source& out) {
  static const std::vector<std::pair<std::string, AssetKind>> compound = {
      {".atlas.json", AssetKind::SpriteAtlas},
      {".tpl.json", AssetKind::Template},
      {".sprite.json", AssetKind::Sprite},
      {".scene.json", AssetKind::Template},
  };
  for (const auto& [end, kind] : compound) {
    if (EndsWith(rel, end)) {
      out.resourcePath = rel.substr(0, rel.size() - end.size());
      out.kind = kind;
      out.scene = end == ".scene.json";
      return true;
    }
  }
  std::string ext = Resource::ToLowerAscii(fs::path(rel).extension().string());
  if (ext.empty()) return false;
  out.resourcePath = rel.substr(0, rel.size() - ext.size());
  if (ext == ".txt" || ext == ".bytes" || ext == ".json" || ext == ".lua") out.kind = AssetKind::Text;
  else if (ext == ".ttf" || ext == ".otf" || ext == ".font") out.kind = AssetKind::Font;
  else if (ext == ".wav" || ext == ".ogg" || ext == ".mp3") out.kind = AssetKind::AudioClip;
  else if (ext == ".mat") out.kind = AssetKind::Material;
  else if (ext == ".asset") out.kind = AssetKind::Settings;
  else out.kind = AssetKind::Generic;
  return true;
}

std::string ReadText(const fs::path& p) {
  auto bytes = platform::Files::ReadAllBytes(p);
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// Outputs are made again by the next build: no flush per file.
bool WriteBytes(const fs::path& p, std::string_view bytes, std::vector<std::string>& errors) {
  auto data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (platform::Files::EnsureParentDirectory(p) &&
      platform::Files::WriteAllBytes(p, {data, bytes.size()}, platform::Files::WriteMode::Unflushed))
    return true;
  errors.push_back("cannot write " + p.string());
  return false;
}

// An input document, refused (as an error naming the file) when it is no
// JSON or nested deeper than the host reads: copying and dumping a value
// recurse once per level.
std::optional<nlohmann::json> ReadDocument(std::string_view text, const fs::path& file,
                                           std::vector<std::string>& errors) {
  bool tooDeep = false;
  auto doc = nlohmann::json::parse(
      text,
      [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (depth >= JsonEx::kMaxDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                           event == nlohmann::json::parse_event_t::array_start))
          tooDeep = true;
        return !tooDeep;
      },
      /*allow_exceptions=*/false);
  if (tooDeep) {
    errors.push_back("JSON nested deeper than " + std::to_string(JsonEx::kMaxDepth) + " levels: " + file.string());
    return std::nullopt;
  }
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

std::string AsText(const FileUtils::Bytes& b) { return std::string(b.begin(), b.end()); }

struct Pending {
  BuiltBundle info;
  platform::BundleContents contents;
  std::unordered_map<std::string, int> names;  // stored asset name -> entries with it
};

// file relative to base, for a file listed under base.
std::string RelativeTo(const fs::path& file, const fs::path& base) {
  const std::string& f = file.native();
  const std::string& b = base.native();
  if (!b.empty() && b.back() != '/' && f.size() > b.size() + 1 && f.compare(0, b.size(), b) == 0 && f[b.size()] == '/')
    return f.substr(b.size() + 1);  // generic already: POSIX paths
  return file.lexically_relative(base).generic_string();
}

}  // namespace

BuildResult BuildBundles(const BuildOptions& o) {
  BuildResult r;
  fs::path root = o.project / BundleConfig::BaseDir;
  if (!fs::is_directory(root)) {
    r.errors.push_back("no authoring folder " + root.string());
    return r;
  }

  // The naming is the host's own, fed with this tree's rules.
  fs::path configFile = root / kConfigDir / "bundle.txt";
  std::string configText = fs::is_regular_file(configFile) ? ReadText(configFile) : std::string();
  BundleConfig::Reset();
  if (!configText.empty()) {
    auto rules = ReadDocument(configText, configFile, r.errors);
    if (!rules || !rules->is_array()) {
      if (r.errors.empty()) r.errors.push_back("bundle.txt is not a JSON array: " + configFile.string());
      return r;
    }
    auto items = BundleDataItem::DeserializeResItem(configText);
    if (items.size() != rules->size()) {
      r.errors.push_back("bundle.txt: " + std::to_string(rules->size() - items.size()) +
                         " rule(s) could not be read: " + configFile.string());
      return r;
    }
    BundleDataItem::AppendResItems(items);
  }
  // Like the editor, a root list may name roots a game does not use; a list
  // of which none exists is a mistake.
  if (!o.luaRoots.empty() &&
      std::none_of(o.luaRoots.begin(), o.luaRoots.end(), [](const fs::path& p) { return fs::is_directory(p); })) {
    std::string names;
    for (const auto& p : o.luaRoots) names += (names.empty() ? "" : ", ") + p.string();
    r.errors.push_back("no Lua folder " + names);
    return r;
  }

  std::vector<Source> sources;
  auto collect = [&](std::vector<Source>& into, const fs::path& base, const std::string& prefix, bool luaOnly) {
    platform::Files::ListOptions all;
    all.recursive = true;
    for (const auto& file : platform::Files::ListFiles(base, all)) {
      std::string rel = RelativeTo(file, base);
      if (!luaOnly && rel.rfind(std::string(kConfigDir) + "/", 0) == 0) continue;
      if (FileUtils::IsIgnoreFile(rel)) continue;
      Source s;
      s.file = file;
      if (luaOnly) {
        if (Resource::ToLowerAscii(file.extension().string()) != ".lua") continue;
        s.resourcePath = prefix + rel.substr(0, rel.size() - 4);
      } else if (!Classify(rel, s)) {
        continue;
      }
      into.push_back(std::move(s));
    }
  };
  collect(sources, root, "", false);
  for (const auto& luaRoot : o.luaRoots) {
    std::vector<Source> modules;
    collect(modules, luaRoot, "Luac/", true);
    // A module of a later root replaces the one an earlier root gave.
    std::set<std::string> paths;
    for (const auto& m : modules) paths.insert(m.resourcePath);
    std::erase_if(sources, [&](const Source& s) { return paths.count(s.resourcePath) != 0; });
    for (auto& m : modules) sources.push_back(std::move(m));
  }

  std::map<std::string, Pending> bundles;
  auto bundleOf = [&](const std::string& resourcePath) -> std::string {
    const auto& rule = BundleConfig::GetBundlePackStrategy(Resource::ToLowerAscii(resourcePath));
    if (rule.Strategy == static_cast<int>(BundlePackStrategy::NoBundle)) return {};
    return BundleConfig::GetBundleName(resourcePath, true, false);
  };

  for (const auto& s : sources) {
    std::string name = bundleOf(s.resourcePath);
    if (name.empty()) continue;  // not packed
    if (o.faults.missingAssets.count(s.resourcePath)) {
      bundles[name].info.name = name;
      continue;
    }
    Pending& b = bundles[name];
    b.info.name = name;
    b.info.readable = FileUtils::MD5ToPath(name);
    b.contents.name = name;
    std::string payload = ReadText(s.file);
    if (s.scene) {
      std::string scenePath = std::string(BundleConfig::BaseDir) + "/" + s.resourcePath + ".scene";
      b.contents.sceneBundle = true;
      b.contents.scenes.push_back({scenePath, payload});
      b.info.scenes.push_back(scenePath);
      continue;
    }
    platform::BundleEntry e;
    e.name = BundleConfig::GetAssetName(s.resourcePath);
    e.kind = s.kind;
    // One error per earlier entry of the same name.
    int& earlier = b.names[e.name];
    for (int k = 0; k < earlier; ++k)
      r.errors.push_back("asset name collision in bundle " + name + ": " + e.name + " (" + s.file.string() + ")");
    if (s.kind == AssetKind::SpriteAtlas || s.kind == AssetKind::Template || s.kind == AssetKind::Sprite) {
      auto parsed = ReadDocument(payload, s.file, r.errors);
      if (!parsed || !parsed->is_object()) {
        if (parsed || r.errors.empty() || r.errors.back().find(s.file.string()) == std::string::npos)
          r.errors.push_back("not a JSON object: " + s.file.string());
        continue;
      }
      nlohmann::json& doc = *parsed;
      if (auto refs = doc.find("$refs"); refs != doc.end() && refs->is_array()) {
        for (const auto& ref : *refs) {
          if (!ref.is_string()) continue;
          std::string target = ref.get<std::string>();
          std::string refBundle = bundleOf(target);
          if (refBundle.empty()) {
            r.errors.push_back("reference to an unpacked asset " + target + " in " + s.file.string());
            continue;
          }
          e.refs.push_back({refBundle, BundleConfig::GetAssetName(target)});
          if (refBundle != name) b.info.dependencies.insert(refBundle);
        }
        doc.erase("$refs");
      }
      if (auto tags = doc.find("$lateAtlas"); tags != doc.end() && tags->is_array()) {
        for (const auto& t : *tags)
          if (t.is_string()) e.lateAtlasTags.push_back(t.get<std::string>());
        doc.erase("$lateAtlas");
      }
      payload = doc.dump();
    }
    e.payload = std::move(payload);
    ++earlier;
    b.info.assets.push_back(e.name);
    r.assetBundles[s.resourcePath] = name;
    b.contents.assets.push_back(std::move(e));
  }
  for (auto& [name, b] : bundles) {
    if (b.contents.sceneBundle && !b.contents.assets.empty())
      r.errors.push_back("bundle " + name + " mixes scenes and assets");
  }

  // The config bundle carries the rules document as the text asset "bundle".
  r.configBundle = FileUtils::MD5Path(Resource::ToLowerAscii(std::string(kConfigDir) + BundleConfig::DirMark));
  if (!configText.empty()) {
    Pending& c = bundles[r.configBundle];
    c.info.name = c.contents.name = r.configBundle;
    c.info.readable = FileUtils::MD5ToPath(r.configBundle);
    c.contents.assets.push_back({"bundle", AssetKind::Text, configText, {}, {}});
    c.info.assets.push_back("bundle");
  }

  if (!o.extraDependencies.empty()) {
    auto doc = ReadDocument(ReadText(o.extraDependencies), o.extraDependencies, r.errors);
    if (!doc || !doc->is_object()) {
      r.errors.push_back("extra dependencies are not a JSON object: " + o.extraDependencies.string());
    } else {
      for (auto& [bundle, deps] : doc->items()) {
        auto it = bundles.find(bundle);
        if (it == bundles.end()) {
          r.errors.push_back("extra dependencies name an unknown bundle " + bundle);
          continue;
        }
        for (auto& d : deps)
          if (d.is_string()) it->second.info.dependencies.insert(d.get<std::string>());
      }
    }
  }
  for (const auto& [bundle, ghost] : o.faults.ghostDependency)
    if (auto it = bundles.find(bundle); it != bundles.end()) it->second.info.dependencies.insert(ghost);
  for (const auto& [a, b] : o.faults.cycles) {
    if (bundles.count(a) && bundles.count(b)) {
      bundles[a].info.dependencies.insert(b);
      bundles[b].info.dependencies.insert(a);
    } else {
      r.errors.push_back("cycle names an unknown bundle: " + a + ", " + b);
    }
  }

  platform::AssetBundleManifest::DependencyMap deps;
  for (const auto& [name, b] : bundles) deps[name] = {b.info.dependencies.begin(), b.info.dependencies.end()};
  Pending& m = bundles[o.platform];
  m.info.name = m.contents.name = o.platform;
  m.info.readable = o.platform;
  m.contents.assets.push_back(
      {"AssetBundleManifest", AssetKind::Manifest, platform::AssetBundleManifest("AssetBundleManifest", deps).ToJson(),
       {}, {}});
  m.info.assets.push_back("AssetBundleManifest");

  if (!r.errors.empty()) return r;

  // Built beside the output, then moved into place: a failed build leaves
  // the output folder as it was.
  std::error_code ec;
  const fs::path output = fs::absolute(o.output, ec).lexically_normal();
  const fs::path outName = output.has_filename() ? output.filename() : output.parent_path().filename();
  const fs::path outDir = output.has_filename() ? output : output.parent_path();
  const fs::path staging = outDir.parent_path() / ("." + outName.string() + ".building-" + std::to_string(::getpid()));
  fs::remove_all(staging, ec);
  auto fail = [&] {
    fs::remove_all(staging, ec);
    return r;
  };
  const fs::path bundleDir = staging / "Bundles" / o.platform;
  // Digests of what was written, by path (a later write to a path wins), so
  // the version list need not read the bundles back.
  std::unordered_map<std::string, std::string> written;
  auto write = [&](const fs::path& p, std::string_view bytes) {
    if (!WriteBytes(p, bytes, r.errors)) return false;
    written[p.string()] = FileUtils::md5(bytes);
    return true;
  };
  for (auto& [name, b] : bundles) {
    if (b.contents.name.empty()) b.contents.name = name;  // every asset of it left out
    std::string container = platform::EncodeBundle(b.contents);
    std::string file;
    if (o.prefix) file = AsText(FileUtils::BundlePrefix(name));
    if (o.faults.wrongPrefix.count(name)) file += '#';
    if (o.faults.truncate.count(name)) container.resize(std::min(container.size() / 2, container.size() - 1));
    file += container;
    if (!write(bundleDir / name, file)) return fail();
    r.bundles[name] = std::move(b.info);
  }
  write(bundleDir / "config.json", AsText(FileUtils::Zip(o.configJson)));
  write(bundleDir / "fileVersion", o.fileVersion);
  WriteBytes(staging / "version.txt", o.version, r.errors);
  WriteBytes(staging / "stage", o.stage, r.errors);

  std::vector<std::string> lines;
  for (const auto& file : platform::Files::ListFiles(bundleDir)) {
    std::string rel = file.lexically_relative(staging).generic_string();
    auto known = written.find(file.string());
    std::string digest = known != written.end() ? known->second : FileUtils::md5file(file.string());
    lines.push_back(rel + "=" + digest + "=" + std::to_string(fs::file_size(file)));
  }
  for (const auto& extra : o.faults.versionListExtra) lines.push_back(extra + "=" + FileUtils::md5(extra) + "=1");
  std::sort(lines.begin(), lines.end());
  std::string list;
  for (const auto& l : lines) list += l + "\n";
  WriteBytes(bundleDir / "version_list", AsText(FileUtils::Zip(list)), r.errors);
  if (!r.errors.empty()) return fail();

  r.bundleDir = o.output / "Bundles" / o.platform;
  fs::create_directories(outDir / "Bundles", ec);
  fs::remove_all(outDir / "Bundles" / o.platform, ec);
  for (const auto& [from, to] : {std::pair{bundleDir, outDir / "Bundles" / o.platform},
                                 std::pair{staging / "version.txt", outDir / "version.txt"},
                                 std::pair{staging / "stage", outDir / "stage"}}) {
    fs::rename(from, to, ec);
    if (ec) {
      r.errors.push_back("cannot move " + from.string() + " to " + to.string() + ": " + ec.message());
      return fail();
    }
  }
  fs::remove_all(staging, ec);

  BundleConfig::Reset();
  r.ok = r.errors.empty();
  return r;
}

}  // namespace Quor::Tools
