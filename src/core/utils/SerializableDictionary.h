#pragma once
// A dictionary kept as two parallel lists so that it serializes as two
// arrays. Add does not check for an existing key; lookups use the first
// occurrence of a key.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "core/utils/Errors.h"

template <class TKey, class TValue>
class SerializableDictionary {
 public:
  std::vector<TKey> Keys;
  std::vector<TValue> Values;

  // The indexer: get is GetValue; set replaces the first occurrence or adds.
  const TValue& operator[](const TKey& key) const { return GetValue(key); }
  void Set(const TKey& key, TValue value) {
    auto i = IndexOf(key);
    if (i < Keys.size())
      Values[i] = std::move(value);
    else
      Add(key, std::move(value));
  }

  size_t Length() const { return Keys.size(); }
  size_t Count() const { return Keys.size(); }

  void Clear() {
    Keys.clear();
    Values.clear();
  }

  void Add(TKey key, TValue value) {
    Keys.push_back(std::move(key));
    Values.push_back(std::move(value));
  }

  void Remove(const TKey& key) {
    auto i = CheckedIndexOf(key);
    Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(i));
    Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
  }

  const TValue& GetValue(const TKey& key) const { return Values[CheckedIndexOf(key)]; }

  bool ContainsKey(const TKey& key) const { return IndexOf(key) < Keys.size(); }
  bool ContainsValue(const TValue& value) const {
    return std::find(Values.begin(), Values.end(), value) != Values.end();
  }

  bool TryGetValue(const TKey& key, TValue& value) const {
    auto i = IndexOf(key);
    if (i >= Keys.size()) {
      value = TValue{};
      return false;
    }
    value = Values[i];
    return true;
  }

 private:
  size_t IndexOf(const TKey& key) const {
    return static_cast<size_t>(std::find(Keys.begin(), Keys.end(), key) - Keys.begin());
  }
  size_t CheckedIndexOf(const TKey& key) const {
    auto i = IndexOf(key);
    if (i >= Keys.size()) throw Quor::KeyNotFoundError(KeyText(key));
    return i;
  }
  static std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
      return std::string(key);
    } else {
      std::ostringstream s;
      s << key;
      return s.str();
    }
  }
};
