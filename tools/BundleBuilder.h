#pragma once
// Turns an authoring tree (Assets/BundleResources/... with
// ConfigBundle/bundle.txt) into the package layout the host reads:
// Bundles/<platform>/<bundle>, the config bundle, the manifest bundle named
// after the platform, config.json (gzip), fileVersion, version_list (gzip,
// "name=md5=size"), and version.txt and stage at the root. Output is
// deterministic: the same tree gives the same bytes.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Quor::Tools {

namespace fs = std::filesystem;

// Switches that produce the damaged fixtures tests need. Bundle names are
// final file names.
struct BuildFaults {
  std::set<std::string> wrongPrefix;     // prefix one byte longer than FileOffset expects
  std::set<std::string> truncate;        // file cut in the middle of its payloads
  std::set<std::string> missingAssets;   // resource paths left out of their bundle
  std::map<std::string, std::string> ghostDependency;  // bundle -> a dependency that is never built
  std::vector<std::pair<std::string, std::string>> cycles;  // a -> b and b -> a
  std::vector<std::string> versionListExtra;  // raw names added to the version list ("../x", "/abs")
};

struct BuildOptions {
  fs::path project;  // the folder holding Assets/BundleResources
  fs::path output;   // laid out like the package / persistent root
  std::string platform = "Windows";
  bool prefix = true;  // the bundle header prefix (assetBundleEncrypt)
  // Optional Lua source roots, in the editor's search order: *.lua become
  // text assets "luac/<module path>", a later root winning for a module
  // that several hold (as the editor's loader reads the last match).
  std::vector<fs::path> luaRoots;
  // Optional JSON {"<bundle>": ["<dependency>", ...]} merged into the manifest.
  fs::path extraDependencies;
  std::string version = "1.0.0";
  std::string stage = "Develop";
  std::string configJson = "{}";
  std::string fileVersion = "1";
  BuildFaults faults;
};

struct BuiltBundle {
  std::string name;      // file name
  std::string readable;  // the name before MD5
  std::vector<std::string> assets;  // asset names, stored order
  std::vector<std::string> scenes;
  std::set<std::string> dependencies;  // direct
};

struct BuildResult {
  bool ok = false;
  std::vector<std::string> errors;
  std::map<std::string, BuiltBundle> bundles;  // by file name, config and manifest included
  fs::path bundleDir;                          // output/Bundles/<platform>
  std::string configBundle;                    // md5("configbundle@1")
  // Resource path -> bundle file name, for every packed asset.
  std::map<std::string, std::string> assetBundles;
};

BuildResult BuildBundles(const BuildOptions& options);

}  // namespace Quor::Tools
