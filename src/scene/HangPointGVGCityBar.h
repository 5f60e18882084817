#pragma once
// A city bar's UI parts; its buff button calls the scripts' function.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "scene/HangPoint.h"

namespace platform {
class Image;
class Slider;
class Text;
}  // namespace platform
namespace Fendo {
class UIFollowTarget;
}

class HangPointGVGCityBar : public HangPoint {
  QUOR_OBJECT(HangPointGVGCityBar, "HangPointGVGCityBar", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointGVGCityBar>& b);
  std::shared_ptr<Fendo::UIFollowTarget> follow;
  std::shared_ptr<platform::Slider> slider;
  std::shared_ptr<platform::Text> sliderText;
  std::shared_ptr<platform::Text> nameText;
  std::vector<std::shared_ptr<platform::Image>> skillIcons;
  std::vector<std::shared_ptr<platform::Text>> skillCounts;
  std::shared_ptr<platform::Image> emblem;
  std::shared_ptr<platform::Image> headBottom;
  std::shared_ptr<platform::Image> head;
  platform::Delegate<void()> onClickBuffCall;

  // The buff button's handler: calls onClickBuffCall when it is set.
  void OnClickBuffCall();
};
