#pragma once
// Trigger contact tracking shared by the 3D and 2D worlds: which collider
// pairs touch this step, which began and which ended.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class C, class Shape>
class TriggerContacts {
 public:
  struct Entry {
    C* collider;
    const void* body;  // the attached body, null for none
    bool trigger;
    Shape shape;
  };
  struct Contact {
    std::shared_ptr<C> a, b;  // a is the older collider
  };

  // One step over the live colliders (in creation order); fills `began`
  // and `ended` (cleared first), oldest pairs first.
  template <class OverlapFn>
  void Step(const std::vector<Entry>& entries, OverlapFn overlaps, std::vector<Contact>& began,
            std::vector<Contact>& ended) {
    began.clear();
    ended.clear();
    ++stamp_;
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) {
      const Entry& t = entries[i];
      if (!t.trigger) continue;
      for (size_t j = 0; j < n; ++j) {
        if (j == i) continue;
        const Entry& o = entries[j];
        if (o.trigger && j < i) continue;  // two triggers: met once, from the older
        if (!t.body && !o.body) continue;
        if (t.body && t.body == o.body) continue;
        if (!overlaps(t.shape, o.shape)) continue;
        const Entry& first = i < j ? t : o;
        const Entry& second = i < j ? o : t;
        Key key{first.collider->Sequence(), second.collider->Sequence()};
        auto [it, added] = live_.try_emplace(key);
        it->second.stamp = stamp_;
        if (added) {
          it->second.contact.a = std::static_pointer_cast<C>(first.collider->shared_from_this());
          it->second.contact.b = std::static_pointer_cast<C>(second.collider->shared_from_this());
          began.push_back(it->second.contact);
        }
      }
    }
    for (auto it = live_.begin(); it != live_.end();) {
      if (it->second.stamp != stamp_) {
        ended.push_back(std::move(it->second.contact));
        it = live_.erase(it);
      } else {
        ++it;
      }
    }
    // Began pairs in creation order of their colliders.
    std::sort(began.begin(), began.end(), [](const Contact& x, const Contact& y) {
      return std::pair(x.a->Sequence(), x.b->Sequence()) < std::pair(y.a->Sequence(), y.b->Sequence());
    });
  }

  std::vector<Contact> Live() const {
    std::vector<Contact> out;
    for (const auto& [key, v] : live_) out.push_back(v.contact);
    return out;
  }
  void Clear() { live_.clear(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Slot {
    Contact contact;
    std::uint64_t stamp = 0;
  };
  std::map<Key, Slot> live_;
  std::uint64_t stamp_ = 0;
};

}  // namespace platform
