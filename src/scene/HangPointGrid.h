#pragma once
// A grid cell's parts: its normal, highlighted and locked looks (each with
// a mesh renderer) and a grey tint that works in and out of edit mode. The
// looks' renderers, blocks and normal colours are taken once, on the first
// tint.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "scene/HangPoint.h"

namespace platform {
class GameObject;
class MaterialPropertyBlock;
class MeshRenderer;
}  // namespace platform

class HangPointGrid : public HangPoint {
  QUOR_OBJECT(HangPointGrid, "HangPointGrid", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointGrid>& b);

  std::shared_ptr<platform::GameObject> normal_obj;
  std::shared_ptr<platform::GameObject> highlight_obj;
  std::shared_ptr<platform::GameObject> lock_obj;
  platform::Color darkColor{0.2f, 0.2f, 0.2f, 1};
  std::vector<std::shared_ptr<platform::GameObject>> fxList;
  bool _gray = false;
  std::vector<platform::Color> _normalColor;
  std::shared_ptr<platform::MeshRenderer> _normalRenderer;
  std::shared_ptr<platform::MeshRenderer> _highlightRenderer;
  std::shared_ptr<platform::MeshRenderer> _lockRenderer;
  std::shared_ptr<platform::MaterialPropertyBlock> _normalBlock;
  std::shared_ptr<platform::MaterialPropertyBlock> _highlightBlock;
  std::shared_ptr<platform::MaterialPropertyBlock> _lockBlock;

  bool gray() const { return _gray; }
  void SetGray(bool value);

 private:
  void Init();
  bool missingLogged_ = false;
};
