#include "platform/ui/RichMeshText.h"

#include <algorithm>
#include <string_view>

#include "platform/Log.h"
#include "platform/Utf8.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextGenerator.h"

namespace platform {

namespace {

struct DataState {
  std::shared_ptr<RichMeshRendererData> data;
  std::function<std::shared_ptr<RichMeshRendererData>()> dataHook;
  std::function<std::shared_ptr<RichMeshDrawAnim>(const std::string&)> drawAnimHook;
};
DataState& Statics() {
  static auto* s = new DataState;
  return *s;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

template <class V>
void RemoveById(V& v, int id) {
  std::erase_if(v, [id](const auto& h) { return h.id == id; });
}

}  // namespace

void RichMeshText::Describe(TypeBuilder<RichMeshText>& b) { b.Property("text", &RichMeshText::SetText); }

void RichMeshText::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  ++textChanges_;
  dirty_ = true;
}

void RichMeshText::SetFont(std::shared_ptr<Asset> f) {
  if (f && !IsFont(f.get())) {
    Debug::LogError("RichMeshText.font: " + f->Name() + " is not a font", this);
    return;
  }
  font_ = std::move(f);
  dirty_ = true;
}

void RichMeshText::SetFontSize(int s) {
  s = std::max(1, s);
  if (s == fontSize_) return;
  fontSize_ = s;
  dirty_ = true;
}

void RichMeshText::Rebuild() {
  if (dirty_) Layout();
}

void RichMeshText::ForceRebuild() { Layout(); }

float RichMeshText::preferredWidth() {
  Rebuild();
  return preferredWidth_;
}

const std::vector<float>& RichMeshText::lineHeights() {
  Rebuild();
  return lineHeights_;
}

const std::vector<RichMeshChar>& RichMeshText::characters() {
  Rebuild();
  return chars_;
}

void RichMeshText::Layout() {
  dirty_ = false;
  ++rebuilds_;
  // Hooks may subscribe or unsubscribe while running: walk copies.
  for (auto h : std::vector(rebuild_)) h.fn();
  Data();  // the renderer reads its data asset for every layout

  std::string raw = text_;
  for (auto h : std::vector(preparse_)) h.fn(raw);
  parsed_ = raw;

  const float advance = TextGenerator::Advance(fontSize_);
  const float lineHeight = TextGenerator::LineHeight(fontSize_);
  std::vector<RichMeshChar> previous = std::move(chars_);
  chars_.clear();
  lineHeights_.assign(1, lineHeight);
  preferredWidth_ = 0;
  std::string colour, anim;
  std::vector<std::string> spans;  // open <e2=...> values, innermost last
  int line = 0;
  float x = 0;
  std::vector<RichMeshCustomEvent> events;
  const std::string_view s = raw;
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t close = s.find_first_of(">\n", i + 1);
      if (close != std::string_view::npos && s[close] == '>' && close > i + 1) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        if (StartsWith(tag, "c=")) colour = std::string(tag.substr(2));
        else if (tag == "clear") colour.clear(), anim.clear();
        else if (StartsWith(tag, "e2=")) spans.emplace_back(tag.substr(3));
        else if (tag == "/e2") {
          if (!spans.empty()) spans.pop_back();
        } else if (StartsWith(tag, "anim=")) anim = std::string(tag.substr(5));
        else if (tag == "/anim") anim.clear();
        i = close + 1;
        continue;
      }
    }
    if (s[i] == '\n') {
      ++line;
      x = 0;
      lineHeights_.push_back(lineHeight);
      ++i;
      continue;
    }
    size_t len = Utf8::SequenceLength(s, i);
    if (len == 0) len = 1;
    RichMeshChar c;
    c.character = std::string(s.substr(i, len));
    c.rawIndex = static_cast<int>(i);
    c.line = line;
    c.x = x;
    c.y = -lineHeight * static_cast<float>(line + 1);
    c.x2 = x + advance;
    c.colour = colour;
    c.drawAnimName = anim;
    x = c.x2;
    preferredWidth_ = std::max(preferredWidth_, x);
    if (!spans.empty())
      events.push_back({spans.back(), c.x, c.y, c.line, c.rawIndex, c.character, c.x2});
    chars_.push_back(std::move(c));
    i += len;
  }

  // Per-character filling: a slot keeps its draw animation across layouts
  // and asks the host only when it is empty or holds another name.
  auto& st = Statics();
  for (size_t k = 0; k < chars_.size(); ++k) {
    auto& c = chars_[k];
    if (c.drawAnimName.empty()) continue;
    if (k < previous.size()) c.drawAnim = std::move(previous[k].drawAnim);
    if ((IsNull(c.drawAnim) || c.drawAnim->Name() != c.drawAnimName) && st.drawAnimHook)
      c.drawAnim = st.drawAnimHook(c.drawAnimName);
  }

  for (const auto& e : events)
    for (auto h : std::vector(custom_)) h.fn(e);
}

int RichMeshText::AddPreparseHook(PreparseHook h) {
  preparse_.push_back({nextHook_, std::move(h)});
  return nextHook_++;
}
void RichMeshText::RemovePreparseHook(int id) { RemoveById(preparse_, id); }
int RichMeshText::AddRebuildHook(RebuildHook h) {
  rebuild_.push_back({nextHook_, std::move(h)});
  return nextHook_++;
}
void RichMeshText::RemoveRebuildHook(int id) { RemoveById(rebuild_, id); }
int RichMeshText::AddCustomEventHook(CustomEventHook h) {
  custom_.push_back({nextHook_, std::move(h)});
  return nextHook_++;
}
void RichMeshText::RemoveCustomEventHook(int id) { RemoveById(custom_, id); }

std::shared_ptr<RichMeshRendererData> RichMeshText::Data() {
  auto& st = Statics();
  if (IsNull(st.data)) {
    st.data.reset();
    if (st.dataHook) st.data = st.dataHook();
  }
  return st.data;
}

void RichMeshText::SetData(std::shared_ptr<RichMeshRendererData> d) { Statics().data = std::move(d); }

void RichMeshText::SetDataHook(std::function<std::shared_ptr<RichMeshRendererData>()> hook) {
  Statics().dataHook = std::move(hook);
}

void RichMeshText::SetDrawAnimHook(std::function<std::shared_ptr<RichMeshDrawAnim>(const std::string&)> hook) {
  Statics().drawAnimHook = std::move(hook);
}

bool RichMeshText::HasDataHooks() { return Statics().dataHook && Statics().drawAnimHook; }

void RichMeshText::CopyFrom(const Component& original, const CloneMap& map) {
  Behaviour::CopyFrom(original, map);
  const auto& o = static_cast<const RichMeshText&>(original);
  text_ = o.text_;
  font_ = o.font_;
  fontSize_ = o.fontSize_;
  uiMode_ = o.uiMode_;
  anchorOffset_ = o.anchorOffset_;
  dirty_ = true;
}

}  // namespace platform
