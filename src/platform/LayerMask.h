#pragma once
// The 32 layers of scene objects, their names and masks. A mask has bit
// (1 << layer) set for each layer it takes.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class LayerMask {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  // Every layer except "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr int kAllLayers = ~0;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed layer or one out of 0-31.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(const std::vector<std::string>& layerNames);
  // Names layer 0-31 (tests and project settings); an empty name clears it.
  static void SetLayerName(int layer, std::string name);
  // Back to the built-in names: Default, TransparentFX, Ignore Raycast,
  // Water, UI.
  static void ResetNames();
};

}  // namespace platform
