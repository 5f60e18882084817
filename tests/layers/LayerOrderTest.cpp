// The layers of cmake/Modules.cmake hold: no library includes a header of a
// library that it does not link (directly or through the libraries below),
// and the link graph has no cycle.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Library {
  std::vector<std::string> dirs;
  std::vector<std::string> deps;  // project libraries only
};

using Libraries = std::map<std::string, Library>;

fs::path SourceDir() {
  const char* dir = std::getenv("QUOR_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path(QUOR_LAYERS_SOURCE_DIR);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// quor_module(<name> DIRS <folder>... DEPS <lib>...) calls, comments removed.
Libraries ParseModules(const std::string& text) {
  std::string code;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) code += line.substr(0, line.find('#')) + "\n";
  Libraries libs;
  const std::regex call(R"(quor_module\(([^)]*)\))");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
    std::istringstream words((*it)[1].str());
    std::string name, word, section;
    words >> name;
    Library lib;
    while (words >> word) {
      if (word == "DIRS" || word == "DEPS") {
        section = word;
      } else if (section == "DIRS") {
        lib.dirs.push_back(word);
      } else if (section == "DEPS" && word.rfind("quor_", 0) == 0) {
        lib.deps.push_back(word);
      }
    }
    libs[name] = lib;
  }
  return libs;
}

// Every library a library may use: itself and everything it links, transitively.
std::set<std::string> Reach(const Libraries& libs, const std::string& name) {
  std::set<std::string> seen;
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    if (!seen.insert(n).second) return;
    auto it = libs.find(n);
    if (it == libs.end()) return;
    for (const auto& d : it->second.deps) visit(d);
  };
  visit(name);
  return seen;
}

// "a/b/C.h" -> every include of that form in the file, with its line number.
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file) {
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(file);
  const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::smatch m;
    if (std::regex_search(line, m, include)) out.emplace_back(number, m[1].str());
  }
  return out;
}

// Layer violations in the tree at `root`, one line each.
std::vector<std::string> Violations(const fs::path& root, const Libraries& libs) {
  std::map<std::string, std::string> owner;  // folder under src/ -> library
  for (const auto& [name, lib] : libs)
    for (const auto& d : lib.dirs) owner[d] = name;

  std::vector<std::string> found;
  for (const auto& [name, lib] : libs) {
    const auto allowed = Reach(libs, name);
    for (const auto& d : lib.dirs) {
      const fs::path folder = root / "src" / d;
      if (!fs::is_directory(folder)) continue;
      for (const auto& entry : fs::directory_iterator(folder)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
        for (const auto& [line, header] : QuotedIncludes(entry.path())) {
          const std::string headerDir = fs::path(header).parent_path().generic_string();
          auto o = owner.find(headerDir);
          if (o == owner.end() || allowed.count(o->second)) continue;
          found.push_back("src/" + d + "/" + entry.path().filename().string() + ":" + std::to_string(line) + " (" +
                          name + ") includes \"" + header + "\" of " + o->second);
        }
      }
    }
  }
  return found;
}

Libraries ProjectLibraries() { return ParseModules(ReadFile(SourceDir() / "cmake/Modules.cmake")); }

TEST(LayerOrder, ModulesFileDeclaresTheLayers) {
  const auto libs = ProjectLibraries();
  for (const char* name : {"quor_platform", "quor_lua", "quor_core", "quor_resource", "quor_mvvm", "quor_watchers",
                           "quor_hotupdate", "quor_startup", "quor_devtools"})
    EXPECT_TRUE(libs.count(name)) << name;
}

TEST(LayerOrder, LinkGraphHasNoCycle) {
  const auto libs = ProjectLibraries();
  for (const auto& [name, lib] : libs)
    for (const auto& dep : lib.deps) EXPECT_FALSE(Reach(libs, dep).count(name)) << name << " and " << dep;
}

TEST(LayerOrder, NoLibraryIncludesAHeaderFromAbove) {
  const auto found = Violations(SourceDir(), ProjectLibraries());
  std::string all;
  for (const auto& v : found) all += v + "\n";
  EXPECT_TRUE(found.empty()) << all;
}

// The check itself: a small tree where the lower library reaches up.
TEST(LayerOrder, AnUpwardIncludeIsReported) {
  const fs::path root = fs::temp_directory_path() / ("quor_layers_" + std::to_string(::getpid()));
  fs::create_directories(root / "src/low");
  fs::create_directories(root / "src/high");
  std::ofstream(root / "src/low/Low.cpp") << "#include \"low/Low.h\"\n#include \"high/High.h\"\n";
  std::ofstream(root / "src/high/High.cpp") << "#include \"low/Low.h\"\n";
  const auto libs = ParseModules(
      "quor_module(quor_low DIRS low DEPS fmt::fmt)  # bottom\n"
      "quor_module(quor_high DIRS high\n  DEPS quor_low)\n");
  const auto found = Violations(root, libs);
  fs::remove_all(root);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], "src/low/Low.cpp:2 (quor_low) includes \"high/High.h\" of quor_high");
}

}  // namespace
