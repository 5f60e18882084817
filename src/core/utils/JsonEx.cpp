#include "core/utils/JsonEx.h"

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Log.h"

namespace {

using Value = JsonEx::Value;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// Builds the reader's values from the parser's events as the library's own
// builder does, with two differences: it refuses to open a container with
// kMaxDepth others already open (copies and conversions of a value recurse
// once per level), and it finds an earlier member of the same name in a
// large object through a hash index of the names rather than the ordered
// map's linear search, so a server document with thousands of members
// parses in linear time. A repeated name keeps its first place and takes
// the last value, as with the library's builder.
class Builder {
 public:
  using number_integer_t = Value::number_integer_t;
  using number_unsigned_t = Value::number_unsigned_t;
  using number_float_t = Value::number_float_t;
  using string_t = Value::string_t;
  using binary_t = Value::binary_t;

  Value root;
  bool tooDeep = false;

  bool null() { return Put(Value(nullptr)); }
  bool boolean(bool b) { return Put(Value(b)); }
  bool number_integer(number_integer_t v) { return Put(Value(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Value(v)); }
  bool number_float(number_float_t v, const string_t&) { return Put(Value(v)); }
  bool string(string_t& v) { return Put(Value(std::move(v))); }
  bool binary(binary_t& v) { return Put(Value::binary(std::move(v))); }

  bool start_object(std::size_t) { return Open(Value::object()); }
  bool start_array(std::size_t) { return Open(Value::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& name) {
    Level& level = levels_[depth_ - 1];
    auto& members = static_cast<Members&>(level.value->get_ref<Value::object_t&>());
    if (members.size() < kLinearMembers) {
      for (auto& m : members)
        if (m.first == name) {
          member_ = &m.second;
          return true;
        }
      members.emplace_back(std::move(name), nullptr);
      member_ = &members.back().second;
      if (members.size() == kLinearMembers) level.names.Build(members);
      return true;
    }
    member_ = &level.names.FindOrAdd(members, std::move(name));
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  using Members = Value::object_t::Container;
  // Objects up to this size are searched in order, as small ones are cheaper so.
  static constexpr std::size_t kLinearMembers = 16;

  // Positions of an object's members by the hash of their names.
  class NameIndex {
   public:
    void Build(const Members& members) {
      slots_.assign(64, Slot{});
      used_ = 0;
      for (std::size_t i = 0; i < members.size(); ++i) Insert(Hash(members[i].first), i);
    }
    Value& FindOrAdd(Members& members, string_t&& name) {
      const std::size_t h = Hash(name);
      const std::size_t mask = slots_.size() - 1;
      for (std::size_t i = h & mask; slots_[i].used; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == h && members[s.position].first == name) return members[s.position].second;
      }
      members.emplace_back(std::move(name), nullptr);
      if ((used_ + 1) * 2 > slots_.size()) Grow();
      Insert(h, members.size() - 1);
      return members.back().second;
    }

   private:
    struct Slot {
      std::size_t hash = 0;
      std::size_t position = 0;
      bool used = false;
    };
    static std::size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }
    void Insert(std::size_t h, std::size_t position) {
      const std::size_t mask = slots_.size() - 1;
      std::size_t i = h & mask;
      while (slots_[i].used) i = (i + 1) & mask;
      slots_[i] = Slot{h, position, true};
      ++used_;
    }
    void Grow() {
      std::vector<Slot> old(slots_.size() * 2);
      old.swap(slots_);
      used_ = 0;
      for (const Slot& s : old)
        if (s.used) Insert(s.hash, s.position);
    }
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };

  struct Level {
    Value* value = nullptr;
    NameIndex names;  // kept between objects at this depth: its storage is reused
  };

  // Where the next value goes: the root, the open array's end, or the
  // member whose name came last.
  Value* Put(Value&& v) {
    if (depth_ == 0) {
      root = std::move(v);
      return &root;
    }
    Value* open = levels_[depth_ - 1].value;
    if (open->is_array()) {
      auto& elements = open->get_ref<Value::array_t&>();
      elements.push_back(std::move(v));
      return &elements.back();
    }
    *member_ = std::move(v);
    return member_;
  }
  bool Open(Value&& container) {
    if (depth_ >= static_cast<std::size_t>(JsonEx::kMaxDepth)) {
      tooDeep = true;
      return false;
    }
    Value* v = Put(std::move(container));
    if (levels_.size() == depth_) levels_.emplace_back();
    levels_[depth_++].value = v;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }

  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  Value* member_ = nullptr;
};
}  // namespace

std::optional<JsonEx::Value> JsonEx::Parse(std::string_view text, const char* operation) {
  if (IsBlank(text)) return std::nullopt;
  Builder builder;
  const bool ok = Value::sax_parse(text, &builder);
  if (builder.tooDeep) {
    platform::Debug::LogError(std::string("JsonEx.") + operation + ": JSON text nested deeper than " +
                              std::to_string(kMaxDepth) + " levels (" + std::to_string(text.size()) +
                              " bytes)");
    return std::nullopt;
  }
  if (!ok) {
    // The text itself may be a server payload: only its size goes to the log.
    platform::Debug::LogError(std::string("JsonEx.") + operation + ": malformed JSON text (" +
                              std::to_string(text.size()) + " bytes)");
    return std::nullopt;
  }
  return std::move(builder.root);
}

std::vector<JsonEx::Value> JsonEx::DeserializeJson(std::string_view text) {
  auto parsed = Parse(text, "DeserializeJson");
  if (!parsed || !parsed->is_array()) return {};
  return parsed->get<std::vector<Value>>();
}
