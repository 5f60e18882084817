// The bundle tool packing an authoring tree of 1,000 files into its bundles
// (with the manifest, the config bundle and the version list) against the
// tar tool archiving the same tree; both run as a process. The version list
// holds an MD5 of every file packed, so the baseline also digests what tar
// wrote (OpenSSL's MD5 over the archive).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kFolders = 10;
constexpr int kPerFolder = 100;

struct Tree {
  fs::path root = fs::temp_directory_path() / ("quor-bench-build-" + std::to_string(::getpid()));
  Tree() {
    fs::remove_all(root);
    const fs::path res = root / "project/Assets/BundleResources";
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of a configuration table for the game\n";
    for (int f = 0; f < kFolders; ++f) {
      fs::create_directories(res / "Config" / ("F" + std::to_string(f)));
      for (int i = 0; i < kPerFolder; ++i)
        std::ofstream(res / "Config" / ("F" + std::to_string(f)) / ("t" + std::to_string(i) + ".txt"),
                      std::ios::binary)
            << text << f << '/' << i;
    }
    fs::create_directories(res / "ConfigBundle");
    std::ofstream(res / "ConfigBundle/bundle.txt")
        << R"([{"DirPath":"Assets/BundleResources/Config","Strategy":1,"UsedMD5":true}])";
  }
  ~Tree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Tree& Shared() {
  static Tree t;
  return t;
}

// The file's MD5, read in large pieces; false when it cannot be read.
bool DigestFile(const fs::path& file, unsigned char (&digest)[EVP_MAX_MD_SIZE]) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1;
  static char buf[1 << 16];
  ssize_t n;
  while (ok && (n = ::read(fd, buf, sizeof buf)) > 0) ok = EVP_DigestUpdate(ctx, buf, static_cast<size_t>(n)) == 1;
  unsigned len = 0;
  ok = ok && n == 0 && EVP_DigestFinal_ex(ctx, digest, &len) == 1;
  EVP_MD_CTX_free(ctx);
  ::close(fd);
  return ok;
}

void Run(benchmark::State& state, const std::string& command, const fs::path& out, bool digest = false) {
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(out);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError(("failed: " + command).c_str());
      break;
    }
    if (digest) {
      unsigned char md[EVP_MAX_MD_SIZE];
      if (!DigestFile(out, md)) {
        state.SkipWithError("cannot digest the archive");
        break;
      }
      benchmark::DoNotOptimize(md);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFolders * kPerFolder);
}

void bundle_build_1000(benchmark::State& state) {
  auto& t = Shared();
  const fs::path out = t.root / "package";
  Run(state,
      std::string(QUOR_BUNDLE_TOOL) + " --project '" + (t.root / "project").string() + "' --out '" + out.string() +
          "' >/dev/null",
      out);
  if (!fs::exists(out / "Bundles")) state.SkipWithError("no bundles built");
}

void bundle_build_1000_baseline(benchmark::State& state) {
  auto& t = Shared();
  const fs::path out = t.root / "tree.tar";
  Run(state, "tar -cf '" + out.string() + "' -C '" + (t.root / "project").string() + "' Assets", out, true);
}

BENCHMARK(bundle_build_1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(bundle_build_1000_baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
