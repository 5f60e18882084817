#include "resource/objects/ObjectDicItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE__) || defined(_M_X64)
#include <immintrin.h>
#endif

#include "platform/GameObject.h"

namespace Quor {

namespace {

// Squared distances scaled by 10000 and rounded half to even into 64 bits:
// 32 bits overflow from a range of about 463.
inline int64_t Key(float scaled) {
  if (!(scaled < 9.2e18f)) return std::numeric_limits<int64_t>::max();
#if defined(__SSE__) || defined(_M_X64)
  // One instruction in the default rounding mode (nearest, halves to even);
  // nearbyint is a library call per item.
  return _mm_cvtss_si64(_mm_set_ss(scaled));
#else
  return static_cast<int64_t>(std::nearbyint(scaled));
#endif
}

bool Finite(platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void ObjectDicItem::OnEnable() {
  if (!CanBeFound) return;
  id = inst_id++;
  ItemDic.push_back({id, std::static_pointer_cast<ObjectDicItem>(shared_from_this()), Owner(), Owner()->TransformRaw()});
}

void ObjectDicItem::OnDisable() {
  if (CanBeFound) Leave();
}

// Whatever CanBeFound says by now: a destroyed item is never found.
void ObjectDicItem::OnDestroy() { Leave(); }

void ObjectDicItem::Leave() {
  auto it = std::lower_bound(ItemDic.begin(), ItemDic.end(), id, [](const Entry& e, int v) { return e.id < v; });
  if (it != ItemDic.end() && it->id == id && it->item.get() == this) ItemDic.erase(it);
}

std::vector<std::shared_ptr<platform::Transform>> ObjectDicItem::Find(
    float range, int count, const std::shared_ptr<platform::Transform>& center, bool is_forward, platform::Vector3 pos,
    bool sort, const std::string& except_tag, const std::string& include_tag) {
  std::vector<std::shared_ptr<platform::Transform>> out;
  if (!isActiveAndEnabled() || !std::isfinite(range) || !Finite(pos)) return out;
  const platform::Transform* c = platform::IsNull(center) ? Owner()->TransformRaw() : center.get();
  if (pos.x * pos.x + pos.y * pos.y + pos.z * pos.z < 1e-10f) {
    platform::Vector3 p = c->position();
    pos.x = p.x;
    pos.y = p.y;
  }
  const int64_t limit = Key(range * range * 10000.0f);
  const float yaw = is_forward ? c->eulerAngles().y : 0.f;
  const platform::GameObject* self = Owner();
  const bool exceptGiven = !except_tag.empty();
  const bool includeGiven = !include_tag.empty();

  // Candidates go to a scratch buffer kept per thread, written through a
  // plain pointer: the loop neither allocates nor checks capacity. Nothing in
  // the loop can call back into a query.
  static thread_local std::vector<std::pair<int64_t, platform::Transform*>> scratch;
  if (scratch.size() < ItemDic.size()) scratch.resize(ItemDic.size());
  std::pair<int64_t, platform::Transform*>* const begin = scratch.data();
  std::pair<int64_t, platform::Transform*>* end = begin;
  for (const Entry& e : ItemDic) {
    const platform::GameObject* go = e.go;
    if (go == self) continue;
    if (exceptGiven && go->CompareTag(except_tag) && !(includeGiven && go->CompareTag(include_tag))) continue;
    platform::Transform* t = e.transform;
    platform::Vector3 p = t->position();
    float dx = pos.x - p.x;
    float dy = pos.y - p.y;
    int64_t key = Key((dx * dx + dy * dy) * 10000.0f);
    if (key > limit) continue;
    if (e.id == id) continue;  // an entry's id is its item's id
    if (is_forward) {
      double a = std::atan2(double(p.y - pos.y), double(p.x - pos.x)) * 180.0 / 3.14159265358979323846 + yaw;
      a = std::fmod(a, 360.0);
      if (a < 0) a += 360.0;
      if (a < 0 || a > 180) continue;
    }
    *end++ = {key, t};
  }
  const size_t n = static_cast<size_t>(end - begin);

  auto push = [&](auto first, auto last) {
    out.reserve(static_cast<size_t>(last - first));
    for (auto it = first; it != last; ++it)
      out.push_back(std::static_pointer_cast<platform::Transform>(it->second->shared_from_this()));
  };
  if (count == 0 || static_cast<int64_t>(n) <= count) {
    push(begin, end);
    return out;
  }
  if (count < 0) return out;
  auto* mid = begin + count;
  if (sort && n > 1)
    std::partial_sort(begin, mid, end, [](const auto& a, const auto& b) { return a.first < b.first; });
  push(begin, mid);
  return out;
}

}  // namespace Quor
