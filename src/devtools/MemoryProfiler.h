#pragma once
// An on-screen memory page: a button that opens and closes a page of the
// engine profiler's memory figures, drawn in every GUI pass while enabled.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gui.h"
#include "platform/MonoBehaviour.h"
#include "platform/Texture2D.h"

class MemoryProfiler : public platform::MonoBehaviour {
  QUOR_OBJECT(MemoryProfiler, "MemoryProfiler", platform::MonoBehaviour)
 public:
  static constexpr const char* kOpenCaption = "开启内存分析";
  static constexpr const char* kCloseCaption = "关闭内存分析";

  MemoryProfiler();

  // Layout of the page, recomputed from the screen on every enable.
  int gui_left = 40;
  int gui_top = 240;
  int gui_width = 0;
  int gui_height = 0;
  bool _isOpenGM = false;
  std::string _gmBtnName = kOpenCaption;
  // Made the first time the page is drawn.
  std::shared_ptr<platform::Texture2D> _texBackground;
  std::optional<platform::GUIStyle> _guiStyle;

  // "{0} Bytes" below 1 KB, else two decimals of KB, MB, GB, TB, PB or EB.
  static std::string GetByteLengthString(std::int64_t byteLength);
  // The page's rows (label, value), in order.
  static std::vector<std::pair<std::string, std::string>> Rows();

  void OnGUI();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ComputeLayout();
  platform::GuiHook gui_;
};
