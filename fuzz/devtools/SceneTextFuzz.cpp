// Any bytes as scene text: reading, splitting values as inline maps and
// writing back never crash, and a text meeting the round-trip conditions
// comes back unchanged.
#include <cstdlib>
#include <string>

#include "devtools/YAML.h"
#include "support/FuzzSupport.h"

namespace {

// "\n" line ends, a final "\n", no blank lines, under 256 leading spaces,
// and no value both opening and closing with a quote.
bool KeepsItsText(std::string_view text) {
  if (!text.empty() && text.back() != '\n') return false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (!line.empty() && line.back() == '\r') return false;
    size_t n = line.find_first_not_of(' ');
    if (n == std::string_view::npos || n >= 256) return false;
    if (size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string_view v = line.substr(colon + 1);
      if (!v.empty() && v.front() == '\'' && v.back() == '\'') return false;
    }
  }
  return true;
}

void Visit(const YAML::Node& n) {
  (void)YAML::DeserializeValue(n.Value);
  if (n.Children)
    for (const YAML::Node* c : *n.Children) Visit(*c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::Text(data, size);
  auto root = YAML::LoadFromString(text);
  Visit(*root);
  root->AttributeForGenerateCode();
  YAML y;
  const std::string out = y.Deserialize(root);
  if (KeepsItsText(text) && out != text) std::abort();
  return 0;
}
