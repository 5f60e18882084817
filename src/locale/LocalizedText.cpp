#include "locale/LocalizedText.h"

#include "core/utils/Errors.h"
#include "core/utils/Extension.h"
#include "locale/Localization.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace Oskrel::Locale {

void LocalizedText::Describe(platform::TypeBuilder<LocalizedText>& b) {
  b.DisallowMultiple();
  b.Field("key_", &LocalizedText::key_);
  // Texts, numbers, booleans and nulls, as an authored object array holds them.
  b.Property("args_", [](LocalizedText& t, const nlohmann::json& j, const platform::FieldContext&) {
    if (j.is_null()) {
      t.args_.reset();
      return true;
    }
    if (!j.is_array()) return false;
    FormatArgs args;
    for (const auto& e : j) {
      if (e.is_null()) args.emplace_back(std::monostate{});
      else if (e.is_boolean()) args.emplace_back(e.get<bool>());
      else if (e.is_number_integer()) args.emplace_back(e.get<std::int64_t>());
      else if (e.is_number()) args.emplace_back(e.get<double>());
      else if (e.is_string()) args.emplace_back(e.get<std::string>());
      else return false;
    }
    t.args_ = std::move(args);
    return true;
  });
}

void LocalizedText::SetKey(const std::string& key) {
  if (key == key_) return;
  key_ = key;
  Redraw();
}

void LocalizedText::SetArgs(std::optional<FormatArgs> args) {
  args_ = std::move(args);
  Redraw();
}

void LocalizedText::Format(const FormatArg& key, std::optional<FormatArgs> args) {
  std::string k;
  if (auto* s = std::get_if<std::string>(&key)) {
    k = *s;
  } else if (!std::holds_alternative<std::monostate>(key)) {
    static const char* const kKinds[] = {"null", "boolean", "integer", "number", "text", "object"};
    throw Quor::InvalidCastError(std::string("Unable to cast an argument of kind ") + kKinds[key.index()] +
                                 " to a text key");
  }
  key_ = std::move(k);
  args_ = std::move(args);
  Redraw();
}

void LocalizedText::Redraw() {
  auto go = gameObject();
  if (!go || IsDestroyed()) return;
  std::string text;
  if (Localization::Ready()) {
    std::string f;
    if (key_.empty()) {
      text = "[UNKNOWN]";
    } else if (!Localization::TryGet(key_, f)) {
      text = "[" + key_ + "]";
    } else if (args_ && !args_->empty()) {
      if (auto formatted = CompositeFormat(f, *args_)) {
        text = std::move(*formatted);
      } else {
        text = "<color=red>" + f + "</color>";
        std::string joined;
        for (size_t i = 0; i < args_->size(); ++i) {
          if (i) joined += ", ";
          joined += FormatValue((*args_)[i], "");
        }
        platform::Debug::LogError("Localize " + key_ + " with [" + joined + "] failed");
      }
    } else {
      text = std::move(f);
    }
  }
  if (!setText_.Set(*go, text))
    platform::Debug::LogError("LocalizedText " + Extension::ScenePath(go) + kNoLabel);
}

void LocalizedText::Awake() {
  std::weak_ptr<LocalizedText> self = std::static_pointer_cast<LocalizedText>(shared_from_this());
  onLocalize_ = platform::Delegate<void()>([self] {
    if (auto t = self.lock(); t && !t->IsDestroyed()) t->Redraw();
  });
}

void LocalizedText::OnEnable() {
  Localization::OnLocalize.Add(onLocalize_);
  Redraw();
}

void LocalizedText::OnDisable() { Localization::OnLocalize.Remove(onLocalize_); }

}  // namespace Oskrel::Locale
