#pragma once
// A map from names to values for the loader's bookkeeping (bundles, cached
// assets, reference records), looked up several times for every asset taken
// out of a bundle. Entries sit in one array, found through an open-addressed
// table of slot numbers (linear probing, a power of two in size), so a lookup
// is one hash and, as a rule, one string comparison: no bucket division and
// no node per entry.
//
// Iterators are pointers into the array: inserting or erasing any entry
// invalidates them, and erasing moves the last entry into the freed place.
// Keys are never changed through an iterator.
// Iteration order is unspecified.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/NameWords.h"

namespace Quor::Resource {

template <class V>
class NameMap {
 public:
  struct Entry {
    std::string first;
    V second;
  };
  using iterator = Entry*;
  using const_iterator = const Entry*;

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  iterator begin() { return entries_.data(); }
  iterator end() { return entries_.data() + entries_.size(); }
  const_iterator begin() const { return entries_.data(); }
  const_iterator end() const { return entries_.data() + entries_.size(); }

  iterator find(std::string_view key) {
    if (entries_.empty()) return end();
    size_t s = Slot(key, Hash(key));
    found_ = s;
    return slots_[s] == 0 ? end() : begin() + Index(slots_[s]);
  }
  const_iterator find(std::string_view key) const { return const_cast<NameMap*>(this)->find(key); }
  // find, trying the entry at hint first and leaving the found one there:
  // for lookups that mostly repeat the last key. Any hint is safe.
  iterator find(std::string_view key, size_t& hint) {
    if (hint < entries_.size() && Same(entries_[hint].first, key)) return begin() + hint;
    iterator it = find(key);
    if (it != end()) hint = static_cast<size_t>(it - begin());
    return it;
  }
  size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }

  // The entry under key, default-made when absent; true when it was made.
  std::pair<iterator, bool> try_emplace(std::string_view key) {
    const std::uint64_t h = Hash(key);
    if (!entries_.empty()) {
      size_t s = Slot(key, h);
      if (slots_[s] != 0) return {begin() + Index(slots_[s]), false};
    }
    if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
    size_t s = Slot(key, h);
    slots_[s] = Pack(h, entries_.size());
    hashes_.push_back(h);
    entries_.push_back(Entry{std::string(key), V()});
    return {end() - 1, true};
  }
  // Keeps an existing entry, as std::map::emplace does.
  template <class T>
  std::pair<iterator, bool> emplace(std::string_view key, T&& value) {
    auto r = try_emplace(key);
    if (r.second) r.first->second = std::forward<T>(value);
    return r;
  }
  V& operator[](std::string_view key) { return try_emplace(key).first->second; }

  void erase(iterator it) { EraseAt(static_cast<size_t>(it - begin())); }
  size_t erase(std::string_view key) {
    iterator it = find(key);
    if (it == end()) return 0;
    erase(it);
    return 1;
  }
  void clear() {
    entries_.clear();
    hashes_.clear();
    slots_.assign(slots_.size(), 0);
  }

 private:
  static std::uint64_t Hash(std::string_view key) { return platform::HashWords(key); }
  static bool Same(std::string_view a, std::string_view b) { return platform::SameWords(a, b); }
  // A slot holds the low 32 bits of the entry's hash above its index + 1 (0: free).
  static std::uint64_t Pack(std::uint64_t h, size_t index) {
    return (h << 32) | static_cast<std::uint32_t>(index + 1);
  }
  static size_t Index(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }
  static size_t Home(std::uint64_t slot) { return static_cast<size_t>(slot >> 32); }

  // Key's slot, or the free slot where it would go. The table is never full.
  size_t Slot(std::string_view key, std::uint64_t h) const {
    if (slots_.empty()) return 0;
    const size_t mask = slots_.size() - 1;
    const std::uint32_t tag = static_cast<std::uint32_t>(h);
    for (size_t i = h & mask;; i = (i + 1) & mask) {
      std::uint64_t v = slots_[i];
      if (v == 0) return i;
      if (static_cast<std::uint32_t>(v >> 32) == tag && Same(entries_[Index(v)].first, key)) return i;
    }
  }
  // The slot that holds entry index (it is in the table).
  size_t SlotOf(size_t index) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hashes_[index] & mask;; i = (i + 1) & mask)
      if (slots_[i] != 0 && Index(slots_[i]) == index) return i;
  }

  void Grow() {
    size_t n = slots_.empty() ? 16 : slots_.size() * 2;
    slots_.assign(n, 0);
    const size_t mask = n - 1;
    for (size_t k = 0; k < entries_.size(); ++k) {
      size_t i = hashes_[k] & mask;
      while (slots_[i] != 0) i = (i + 1) & mask;
      slots_[i] = Pack(hashes_[k], k);
    }
  }

  void EraseAt(size_t index) {
    const size_t mask = slots_.size() - 1;
    // Backward-shift deletion: later members of the probe run move up so
    // that no lookup meets a hole before its key. An entry erased right
    // after it was found needs no second probe.
    size_t hole = found_ < slots_.size() && slots_[found_] != 0 && Index(slots_[found_]) == index ? found_
                                                                                                 : SlotOf(index);
    for (size_t j = (hole + 1) & mask; slots_[j] != 0; j = (j + 1) & mask) {
      size_t home = Home(slots_[j]) & mask;
      // Stays when its home lies cyclically in (hole, j].
      bool stays = hole < j ? (home > hole && home <= j) : (home > hole || home <= j);
      if (!stays) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole] = 0;
    const size_t last = entries_.size() - 1;
    if (index != last) {
      slots_[SlotOf(last)] = Pack(hashes_[last], index);
      entries_[index] = std::move(entries_[last]);
      hashes_[index] = hashes_[last];
    }
    entries_.pop_back();
    hashes_.pop_back();
  }

  std::vector<Entry> entries_;
  std::vector<std::uint64_t> hashes_;
  std::vector<std::uint64_t> slots_;
  size_t found_ = 0;  // the slot of the last find, checked before use
};

}  // namespace Quor::Resource
