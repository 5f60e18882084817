// quor-bundle: builds the bundles, the manifest and the version files of an
// authoring tree.
#include <cstdio>
#include <fstream>
#include <iterator>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "BundleBuilder.h"

int main(int argc, char** argv) {
  Quor::Tools::BuildOptions o;
  std::string configFile;
  std::vector<std::string> ghosts, cycles;
  std::vector<std::string> wrongPrefix, truncate, missing, listExtra;
  bool noPrefix = false;

  CLI::App app{"Builds asset bundles from Assets/BundleResources"};
  app.add_option("--project", o.project, "folder holding Assets/BundleResources")->required();
  app.add_option("--out", o.output, "output root (laid out like the package)")->required();
  app.add_option("--platform", o.platform, "platform name of the bundle folder and the manifest");
  app.add_flag("--no-prefix", noPrefix, "write bundles without the header prefix");
  app.add_option("--lua", o.luaRoots,
                 "folder of Lua sources, packed as luac/<module path>; repeat it in the editor's root "
                 "order (the last root holding a module wins)");
  app.add_option("--extra-deps", o.extraDependencies, "JSON of extra manifest dependencies");
  app.add_option("--version", o.version, "text of version.txt");
  app.add_option("--stage", o.stage, "text of stage");
  app.add_option("--config", configFile, "JSON file stored (gzip) as config.json");
  app.add_option("--file-version", o.fileVersion, "text of fileVersion");
  app.add_option("--fault-wrong-prefix", wrongPrefix, "bundle written with a prefix one byte too long");
  app.add_option("--fault-truncate", truncate, "bundle cut short");
  app.add_option("--fault-missing-asset", missing, "resource path left out of its bundle");
  app.add_option("--fault-ghost-dependency", ghosts, "BUNDLE=NAME: a dependency that is never built");
  app.add_option("--fault-cycle", cycles, "A=B: A and B depend on each other");
  app.add_option("--fault-version-list-name", listExtra, "raw name added to the version list");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {
    return app.exit(e);  // --help
  } catch (const CLI::ParseError& e) {
    // Every argument error is exit code 2 with one line.
    std::string what = e.what();
    std::fprintf(stderr, "quor-bundle: %s (see quor-bundle --help)\n", what.substr(0, what.find('\n')).c_str());
    return 2;
  }

  o.prefix = !noPrefix;
  if (!configFile.empty()) {
    std::ifstream in(configFile, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", configFile.c_str());
      return 2;
    }
    o.configJson.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!nlohmann::json::accept(o.configJson)) {
      std::fprintf(stderr, "error: --config %s is not JSON\n", configFile.c_str());
      return 1;
    }
  }
  auto split = [](const std::string& s, std::string& a, std::string& b) {
    auto eq = s.find('=');
    if (eq == std::string::npos) return false;
    a = s.substr(0, eq);
    b = s.substr(eq + 1);
    return true;
  };
  for (const auto& g : ghosts) {
    std::string a, b;
    if (!split(g, a, b)) {
      std::fprintf(stderr, "--fault-ghost-dependency wants BUNDLE=NAME: %s\n", g.c_str());
      return 2;
    }
    o.faults.ghostDependency[a] = b;
  }
  for (const auto& c : cycles) {
    std::string a, b;
    if (!split(c, a, b)) {
      std::fprintf(stderr, "--fault-cycle wants A=B: %s\n", c.c_str());
      return 2;
    }
    o.faults.cycles.emplace_back(a, b);
  }
  o.faults.wrongPrefix.insert(wrongPrefix.begin(), wrongPrefix.end());
  o.faults.truncate.insert(truncate.begin(), truncate.end());
  o.faults.missingAssets.insert(missing.begin(), missing.end());
  o.faults.versionListExtra = listExtra;

  auto result = Quor::Tools::BuildBundles(o);
  for (const auto& e : result.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
  if (!result.ok) return 1;
  for (const auto& [name, b] : result.bundles)
    std::printf("%s\t%s\t%zu assets\t%zu scenes\n", name.c_str(), b.readable.c_str(), b.assets.size(),
                b.scenes.size());
  return 0;
}
