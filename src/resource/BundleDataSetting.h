#pragma once
#include <string>
#include <vector>

namespace Quor::Resource::Bundle {

// One rule as the naming uses it.
struct BundleDataSetting {
  std::string DirPath;
  std::vector<std::string> Ignores;
  int Strategy = 0;
  std::string SingleNameStrip;
  bool UsedMD5Name = true;
};

}  // namespace Quor::Resource::Bundle
