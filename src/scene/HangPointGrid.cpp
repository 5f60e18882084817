/*
 * Tints the three looks of a grid cell grey or back through property blocks instead of editing
 * their materials. SetGray stores the flag, has Init gather renderers, blocks and starting
 * colours, and then writes `_Color` for each look. The arrays in both methods run in the order
 * normal, highlight, lock, so an index means the same look in each.
 */
#include "scene/HangPointGrid.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"

void HangPointGrid::Describe(platform::TypeBuilder<HangPointGrid>& b) {
  b.Field("normal_obj", &HangPointGrid::normal_obj)
      .Field("highlight_obj", &HangPointGrid::highlight_obj)
      .Field("lock_obj", &HangPointGrid::lock_obj)
      .Field("darkColor", &HangPointGrid::darkColor)
      .Field("fxList", &HangPointGrid::fxList)
      .Field("_gray", &HangPointGrid::_gray);
}

void HangPointGrid::Init() {
  if (_normalRenderer) return;
  _normalBlock = std::make_shared<platform::MaterialPropertyBlock>();
  _highlightBlock = std::make_shared<platform::MaterialPropertyBlock>();
  _lockBlock = std::make_shared<platform::MaterialPropertyBlock>();
  // White stays in place for a look without a renderer or material.
  _normalColor.assign(3, platform::Color{1, 1, 1, 1});
  auto take = [this](const std::shared_ptr<platform::GameObject>& go) -> std::shared_ptr<platform::MeshRenderer> {
    auto r = platform::IsNull(go) ? nullptr : go->GetComponent<platform::MeshRenderer>();
    // Up to three looks can fail here, but the flag limits it to one warning per component.
    if (!r && !missingLogged_) {
      platform::Debug::LogWarning("HangPointGrid: a cell look has no mesh renderer; it is not tinted", this);
      missingLogged_ = true;
    }
    return r;
  };
  _normalRenderer = take(normal_obj);
  _highlightRenderer = take(highlight_obj);
  _lockRenderer = take(lock_obj);
  const std::shared_ptr<platform::MeshRenderer> renderers[3] = {_normalRenderer, _highlightRenderer, _lockRenderer};
  const std::shared_ptr<platform::MaterialPropertyBlock> blocks[3] = {_normalBlock, _highlightBlock, _lockBlock};
  for (int i = 0; i < 3; ++i) {
    if (!renderers[i]) continue;
    // Reading the renderer's present values first keeps them when SetGray later writes the whole
    // block back.
    renderers[i]->GetPropertyBlock(*blocks[i]);
    auto m = renderers[i]->sharedMaterial();
    if (!platform::IsNull(m)) _normalColor[i] = m->color();
  }
}

void HangPointGrid::SetGray(bool value) {
  _gray = value;
  Init();
  const std::shared_ptr<platform::MeshRenderer> renderers[3] = {_normalRenderer, _highlightRenderer, _lockRenderer};
  const std::shared_ptr<platform::MaterialPropertyBlock> blocks[3] = {_normalBlock, _highlightBlock, _lockBlock};
  // With the default darkColor, true writes 0.2 grey for every look; false restores the colour
  // saved at the same index.
  for (int i = 0; i < 3; ++i) blocks[i]->SetColor("_Color", value ? darkColor : _normalColor[i]);
  for (int i = 0; i < 3; ++i)
    if (!platform::IsNull(renderers[i])) renderers[i]->SetPropertyBlock(blocks[i]);
}
