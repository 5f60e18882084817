#include "locale/Localization.h"

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/ui/Font.h"
#include "resource/ResourceManager.h"

namespace Oskrel::Locale {

namespace {

using Table = Localization::Table;
using Text = std::optional<std::string>;

// The table's entries in one open-addressed array: a lookup hashes the key
// once and compares stored hashes, where the node table walks a bucket list
// and hashes each node's key again.
class Index {
 public:
  void Build(const Table& t) {
    size_t cap = 16;
    while (cap < t.size() * 2) cap *= 2;
    slots_.assign(cap, Slot{});
    mask_ = cap - 1;
    for (const auto& [key, text] : t) {
      size_t h = Hash(key);
      size_t i = h & mask_;
      while (slots_[i].text) i = (i + 1) & mask_;
      slots_[i] = Slot{h, key, &text};
    }
  }
  const Text* Find(std::string_view key) const {
    if (slots_.empty()) return nullptr;
    size_t h = Hash(key);
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.text) return nullptr;
      if (s.hash == h && s.key == key) return s.text;
    }
  }

 private:
  struct Slot {
    size_t hash = 0;
    std::string_view key;
    const Text* text = nullptr;
  };
  static size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

struct State {
  std::optional<std::string> code;
  std::optional<Table> table;
  Index index;  // over *table
  std::shared_ptr<platform::Asset> font;
};
State& S() {
  static State s;
  return s;
}

const std::string& Empty() {
  static const std::string e;
  return e;
}

}  // namespace

const std::string& Localization::LocaleCode() { return S().code ? *S().code : Empty(); }

void Localization::SetLocaleCode(const std::string& code) {
  if (S().code && *S().code == code) return;
  LoadLocaleFile(code);
}

bool Localization::Ready() { return S().table.has_value(); }
const std::shared_ptr<platform::Asset>& Localization::LocaleFont() { return S().font; }

bool Localization::Reload() {
  if (!S().code) return false;
  return LoadLocaleFile(*S().code);
}
bool Localization::Reload(const std::string& code) { return LoadLocaleFile(code); }

bool Localization::TryGet(const std::string& key, std::string& value) {
  value.clear();
  const Text* t = S().index.Find(key);
  if (!t) return false;
  value = t->value_or("");
  return true;
}

std::optional<std::string> Localization::Get(const std::string& key) {
  const Text* t = S().index.Find(key);
  return t ? *t : std::nullopt;
}

std::optional<std::string_view> Localization::Find(std::string_view key) {
  const Text* t = S().index.Find(key);
  if (!t || !*t) return std::nullopt;
  return std::string_view(**t);
}

std::optional<std::string> Localization::Get(std::string_view key, const FormatArgs& args) {
  std::string out;
  if (!Format(key, args, out)) return std::nullopt;
  return out;
}

bool Localization::Format(std::string_view key, std::span<const FormatArg> args, std::string& out) {
  const Text* t = S().index.Find(key);
  if (!t || !*t) return false;
  const std::string& text = **t;  // formatted in place, not copied first
  std::string why;
  out.clear();
  if (!AppendCompositeFormat(out, text, args, &why)) {
    platform::Debug::LogError("Localization.Get(\"" + std::string(key) + "\"): bad format string: " + why);
    out.assign(text);
  }
  return true;
}

std::optional<Table> Localization::ParseTable(std::string_view text, std::string& why) {
  bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
  if (blank) return Table{};
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    why = "not valid JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  Table t;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_null()) t[it.key()] = std::nullopt;
    else if (it->is_string()) t[it.key()] = it->get<std::string>();
    else {
      why = "member \"" + it.key() + "\" is not a text";
      return std::nullopt;
    }
  }
  return t;
}

bool Localization::LoadLocaleFile(const std::string& code) {
  const std::string path = LocaleFile(code);
  auto text = Quor::Resource::ResourceManager::LoadText(path);
  if (!text) {
    platform::Debug::LogError("Load locale file " + path + " failed");
    return false;
  }
  std::string why;
  auto table = ParseTable(*text, why);
  if (!table) {
    // The old locale stays: a bad file must not blank every text of the game.
    platform::Debug::LogError("Load locale file " + path + " failed: " + why);
    return false;
  }
  State& s = S();
  s.table = std::move(table);
  s.index.Build(*s.table);
  s.code = code;

  std::string fontName;
  if (auto it = s.table->find("fontName"); it != s.table->end() && it->second) fontName = *it->second;
  if (fontName.empty()) fontName = kDefaultFontName;
  const std::string fontPath = "Fonts/" + fontName;
  auto asset = std::dynamic_pointer_cast<platform::Asset>(Quor::Resource::ResourceManager::LoadAsset(fontPath));
  if (!asset || !platform::IsFont(asset.get())) {
    platform::Debug::LogError("Load locale file " + fontPath + " failed");
  } else {
    platform::Debug::LogWarning(
        *CompositeFormat("Load locale font {0} succeed:{1}", {fontPath, platform::FontText(*asset)}));
    s.font = std::move(asset);
  }
  OnLocalize.Invoke();
  return true;
}

void Localization::ResetForTests() {
  S() = State{};
  OnLocalize.Clear();
}

}  // namespace Oskrel::Locale
