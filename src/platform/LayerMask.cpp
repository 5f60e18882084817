#include "platform/LayerMask.h"

#include <array>

namespace platform {

namespace {

std::array<std::string, 32> Builtin() {
  std::array<std::string, 32> n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = Builtin();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (Names()[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer < 0 || layer > 31 ? "" : Names()[layer];
}

int LayerMask::GetMask(const std::vector<std::string>& layerNames) {
  unsigned mask = 0;
  for (const auto& n : layerNames)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer <= 31) Names()[layer] = std::move(name);
}

void LayerMask::ResetNames() { Names() = Builtin(); }

}  // namespace platform
