#pragma once
// The rich-text mesh renderer's text component (UI or world). Headless
// layout: a fixed advance and line height per font size, tags stripped,
// explicit line feeds only. A changed text is laid out again on demand
// (reading the layout) or at the frame's late update.
//
// Tags: <c=colour> and <clear> (ends every style), <e2=value> ... </e2>
// (a custom event per character inside), <anim=name> ... </anim> (the draw
// animation the characters ask for); other tags are accepted and stripped.
//
// Hooks, raised on the main thread: pre-parse (the raw text, rewritable),
// rebuild (before each layout) and custom event. Two static data hooks
// reach the host: the renderer data asset when none is cached, and a draw
// animation by name when a character's slot is empty or holds another name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/ui/RichMeshAssets.h"

namespace platform {

// One custom-event call: the span's value and the character's layout.
struct RichMeshCustomEvent {
  std::string value;
  float x = 0, y = 0;  // origin: left edge, bottom of the line
  int line = 0;
  int rawIndex = 0;  // byte index in the pre-parsed text
  std::string character;
  float x2 = 0;  // x of the bottom-right vertex
};

struct RichMeshChar {
  std::string character;
  int rawIndex = 0;
  int line = 0;
  float x = 0, y = 0, x2 = 0;
  std::string colour;        // "" = default
  std::string drawAnimName;  // "" = none asked for
  std::shared_ptr<RichMeshDrawAnim> drawAnim;
};

class RichMeshText : public Behaviour {
  QUOR_OBJECT(platform::RichMeshText, "RichMesh.RichMeshText", Behaviour)
 public:
  using PreparseHook = std::function<void(std::string&)>;
  using RebuildHook = std::function<void()>;
  using CustomEventHook = std::function<void(const RichMeshCustomEvent&)>;

  static void Describe(TypeBuilder<RichMeshText>& b);

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  const std::shared_ptr<Asset>& font() const { return font_; }
  // Takes effect at the next rebuild.
  void SetFont(std::shared_ptr<Asset> f);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s);

  bool LayoutDirty() const { return dirty_; }
  // Lays the text out again when it changed.
  void Rebuild();
  // Lays it out again whatever changed (hooks run again).
  void ForceRebuild();
  int TextChanges() const { return textChanges_; }
  int RebuildCount() const { return rebuilds_; }

  // The layout, brought up to date first.
  float preferredWidth();
  const std::vector<float>& lineHeights();
  const std::vector<RichMeshChar>& characters();
  // The text as the last layout parsed it (after the pre-parse hooks).
  const std::string& parsedText() const { return parsed_; }

  bool isUIMode() const { return uiMode_; }
  void SetUIMode(bool ui) { uiMode_ = ui; }
  Vector3 anchorOffset() const { return anchorOffset_; }
  void SetAnchorOffset(Vector3 v) { anchorOffset_ = v; }

  // Subscriptions; the id removes it.
  int AddPreparseHook(PreparseHook h);
  void RemovePreparseHook(int id);
  int AddRebuildHook(RebuildHook h);
  void RemoveRebuildHook(int id);
  int AddCustomEventHook(CustomEventHook h);
  void RemoveCustomEventHook(int id);
  size_t HookCount() const { return preparse_.size() + rebuild_.size() + custom_.size(); }

  // The static renderer-data accessor: the cached asset, else the data hook's.
  static std::shared_ptr<RichMeshRendererData> Data();
  static void SetData(std::shared_ptr<RichMeshRendererData> d);
  static void SetDataHook(std::function<std::shared_ptr<RichMeshRendererData>()> hook);
  static void SetDrawAnimHook(std::function<std::shared_ptr<RichMeshDrawAnim>(const std::string&)> hook);
  static bool HasDataHooks();

  void LateUpdate() override { Rebuild(); }
  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  template <class F>
  struct Hook {
    int id;
    F fn;
  };
  void Layout();

  std::string text_;
  std::string parsed_;
  std::shared_ptr<Asset> font_;
  int fontSize_ = 20;
  bool dirty_ = true;
  bool uiMode_ = true;
  Vector3 anchorOffset_{};
  int textChanges_ = 0;
  int rebuilds_ = 0;
  float preferredWidth_ = 0;
  std::vector<float> lineHeights_;
  std::vector<RichMeshChar> chars_;
  std::vector<Hook<PreparseHook>> preparse_;
  std::vector<Hook<RebuildHook>> rebuild_;
  std::vector<Hook<CustomEventHook>> custom_;
  int nextHook_ = 1;
};

}  // namespace platform
