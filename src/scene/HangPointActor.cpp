/*
 * Changes an actor's look in edit mode through per-renderer property blocks, leaving the shared
 * materials untouched. Init builds arrays parallel to `_renderers`: a block, a default colour and
 * a default strength for each index. Tint and flash write different properties of the same block,
 * so they can be combined and undone separately. SetGray and SetMerge record their flag first and
 * do nothing more outside edit mode.
 */
#include "scene/HangPointActor.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "scene/CollisionUtils.h"
#include "scene/MoveAgent.h"
#include "uigraphics/TweenExtendIgnoreTimeScale.h"

namespace {
constexpr const char* kStrength = "_Strength";
}

void HangPointActor::Describe(platform::TypeBuilder<HangPointActor>& b) {
  b.Field("rigid", &HangPointActor::rigid)
      .Field("rigid_collider", &HangPointActor::rigid_collider)
      .Field("body_collider", &HangPointActor::body_collider)
      .Field("collision_util", &HangPointActor::collision_util)
      .Field("anim", &HangPointActor::anim)
      .Field("move_agent", &HangPointActor::move_agent)
      .Field("mesh_renderer", &HangPointActor::mesh_renderer)
      .Field("hit_point", &HangPointActor::hit_point)
      .Field("shoot_point", &HangPointActor::shoot_point)
      .Field("hud_point", &HangPointActor::hud_point)
      .Field("shield", &HangPointActor::shield)
      .Field("bone_1st", &HangPointActor::bone_1st)
      .Field("bone_2nd", &HangPointActor::bone_2nd)
      .Field("bone_3rd", &HangPointActor::bone_3rd)
      .Field("flash_mat", &HangPointActor::flash_mat)
      .Field("ice_mat", &HangPointActor::ice_mat)
      .Field("transparent_mat", &HangPointActor::transparent_mat)
      .Field("shadow", &HangPointActor::shadow)
      .Field("_canEdit", &HangPointActor::_canEdit)
      .Field("_renderers", &HangPointActor::_renderers)
      .Field("darkColor", &HangPointActor::darkColor)
      .Field("_gray", &HangPointActor::_gray)
      .Field("_merge", &HangPointActor::_merge);
}

void HangPointActor::OnDestroy() {
  // Endless flashes would outlive the actor.
  for (auto& t : _flashTweens)
    if (t) t->Kill();
  _flashTweens.clear();
}

// Three prepared blocks and five renderers give 3; with only two renderers left it gives 2.
size_t HangPointActor::Covered() {
  const size_t n = std::min(_renderers.size(), _materialPropertyBlock.size());
  if (_renderers.size() != _materialPropertyBlock.size() && !mismatchLogged_) {
    platform::Debug::LogWarning("HangPointActor: _renderers has " + std::to_string(_renderers.size()) +
                                    " entries but " + std::to_string(_materialPropertyBlock.size()) +
                                    " were prepared; only the first " + std::to_string(n) + " are used",
                                this);
    mismatchLogged_ = true;
  }
  return n;
}

std::shared_ptr<platform::Renderer> HangPointActor::RendererAt(size_t i) {
  auto r = i < _renderers.size() ? _renderers[i] : nullptr;
  if (!platform::IsNull(r)) return r;
  if (!nullLogged_)
    platform::Debug::LogWarning("HangPointActor: _renderers[" + std::to_string(i) + "] is null or destroyed; skipped",
                                this);
  nullLogged_ = true;
  return nullptr;
}

void HangPointActor::Init() {
  // Existing blocks mark the work as done. An empty `_renderers` leaves none, so the next change
  // tries again.
  if (!_canEdit || !_materialPropertyBlock.empty()) return;
  const size_t n = _renderers.size();
  _defColor.assign(n, platform::Color{1, 1, 1, 1});
  _strengths.assign(n, 0.0f);
  _materialPropertyBlock.clear();
  for (size_t i = 0; i < n; ++i) {
    auto block = std::make_shared<platform::MaterialPropertyBlock>();
    // Added before the null check so that block i belongs to renderer i even when that renderer is
    // skipped; its defaults are then white and 0.
    _materialPropertyBlock.push_back(block);
    auto r = RendererAt(i);
    if (!r) continue;
    // Starts from what the renderer already overrides; SetPropertyBlock replaces the whole set, so
    // those values would otherwise be lost.
    r->GetPropertyBlock(*block);
    // The shared material: reading it must not make a copy per actor.
    auto m = r->sharedMaterial();
    if (platform::IsNull(m)) continue;
    _defColor[i] = m->color();
    if (m->HasFloat(kStrength)) _strengths[i] = m->GetFloat(kStrength);
  }
}

void HangPointActor::SetCanEdit(bool value) {
  _canEdit = value;
  if (!value) {
    // Moved out first, so the member is already empty while completing tweens run their callbacks.
    auto tweens = std::move(_flashTweens);
    _flashTweens.clear();
    for (auto& t : tweens)
      if (t) t->Kill(true);
    // Must follow the kills: a completing flash can still write its own strength.
    UndoMerge();
  }
  ChangeEditMode();
}

void HangPointActor::SetGray(bool value) {
  _gray = value;
  if (!_canEdit) return;
  Init();
  const size_t n = Covered();
  for (size_t i = 0; i < n; ++i) {
    const platform::Color c = value ? darkColor : (i < _defColor.size() ? _defColor[i] : platform::Color{1, 1, 1, 1});
    // Shaders differ in which of these names holds their main colour, so both are set.
    _materialPropertyBlock[i]->SetColor("_Color", c);
    _materialPropertyBlock[i]->SetColor("_BaseColor", c);
  }
  for (size_t i = 0; i < n; ++i)
    if (auto r = RendererAt(i)) r->SetPropertyBlock(_materialPropertyBlock[i]);
}

void HangPointActor::SetMerge(bool value) {
  _merge = value;
  if (!_canEdit) return;
  Init();
  // Ends earlier flashes first, so a repeated SetMerge(true) does not leave two tweens driving one
  // block.
  for (auto& t : _flashTweens)
    if (t) t->Kill();
  _flashTweens.clear();
  if (!value) {
    UndoMerge();
    return;
  }
  const size_t n = Covered();
  for (size_t i = 0; i < n; ++i) {
    auto r = RendererAt(i);
    if (!r) continue;
    auto m = r->sharedMaterial();
    // A null renderer is skipped, but a missing material or one without `_Strength` ends the loop.
    // UndoMerge stops by the same rule; keep the two alike so that both cover the same renderers.
    if (platform::IsNull(m) || !m->HasFloat(kStrength)) break;
    auto block = _materialPropertyBlock[i];
    block->SetFloat(kStrength, -0.1f);
    auto tween = TweenExtendIgnoreTimeScale::DOFlash(block, 0.3f, kStrength, 1);
    if (!tween) continue;
    std::weak_ptr<platform::Renderer> weak = r;
    // The tween is given only the block, and a renderer shows a changed block only once it is set
    // again. The renderer is held weakly, so a flash does not keep it alive.
    tween->OnUpdate([weak, block] {
      if (auto rr = weak.lock(); !platform::IsNull(rr)) rr->SetPropertyBlock(block);
    });
    _flashTweens.push_back(std::move(tween));
  }
}

void HangPointActor::UndoMerge() {
  // With nothing prepared there is nothing to undo; going on with a filled `_renderers` would make
  // Covered log a mismatch and use up its single warning.
  if (_materialPropertyBlock.empty()) return;
  const size_t n = Covered();
  for (size_t i = 0; i < n; ++i) {
    auto r = RendererAt(i);
    if (!r) continue;
    auto m = r->sharedMaterial();
    if (platform::IsNull(m) || !m->HasFloat(kStrength)) break;
    _materialPropertyBlock[i]->SetFloat(kStrength, i < _strengths.size() ? _strengths[i] : 0.0f);
    r->SetPropertyBlock(_materialPropertyBlock[i]);
  }
}
