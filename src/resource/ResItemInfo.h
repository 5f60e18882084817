#pragma once
#include <string>

namespace Quor::Resource::Bundle {

// One rule of "bundle.txt" as read.
struct ResItemInfo {
  std::string DirPath;
  int Strategy = 1;
  bool UsedMD5 = true;
  std::string NameStrip;
};

}  // namespace Quor::Resource::Bundle
