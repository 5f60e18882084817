// quor-bundle's inputs of arbitrary text: bundle.txt, then (after the first
// NUL byte) a template that references other assets. The build succeeds or
// reports errors, never crashes; a failed build writes no bundle.
#include <cstdlib>

#include "BundleBuilder.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  namespace fs = std::filesystem;
  std::string_view text = fuzz::Text(data, size);
  size_t nul = text.find('\0');
  std::string_view rules = text.substr(0, nul);
  std::string_view tpl = nul == std::string_view::npos ? std::string_view("{}") : text.substr(nul + 1);

  const fs::path project = fuzz::Scratch() / "project";
  const fs::path out = fuzz::Scratch() / "out";
  std::error_code ec;
  fs::remove_all(project, ec);
  fs::remove_all(out, ec);
  const fs::path res = project / "Assets" / "BundleResources";
  fuzz::Write(res / "ConfigBundle" / "bundle.txt", rules);
  fuzz::Write(res / "UI" / "Panel.tpl.json", tpl);
  fuzz::Write(res / "UI" / "Icon.sprite.json", R"({"rect": [0, 0, 4, 4]})");
  fuzz::Write(res / "UI" / "Title.txt", "title");

  Quor::Tools::BuildOptions o;
  o.project = project;
  o.output = out;
  auto result = Quor::Tools::BuildBundles(o);
  if (result.ok != result.errors.empty()) std::abort();
  if (!result.ok && fs::exists(out / "Bundles")) std::abort();
  return 0;
}
