#pragma once
// The developer screen's scrolling button grid: one button per caption
// under the grid content; a click raises ButtonBeClickEvent(index, caption).

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/SharedEvent.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

class ScroolTest : public platform::MonoBehaviour {
  QUOR_OBJECT(ScroolTest, "ScroolTest", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ScroolTest>& b);

  // The first grid created; null once its object is destroyed.
  static std::shared_ptr<ScroolTest> Instance();

  std::shared_ptr<platform::GameObject> btnObj;
  std::shared_ptr<platform::Transform> parentTrans;
  std::shared_ptr<platform::GameObject> scrollViewObj;
  platform::Vector2 scroSize;

  platform::SharedEvent<void(int, const std::string&)> ButtonBeClickEvent;

  // Sizes and places the scroll view, sets the cell size of the grid on
  // "Content", and makes one button per caption in order.
  void InitScrollview(const std::vector<std::string>& nameArr, platform::Vector3 scrollViewPostion,
                      platform::Vector2 scrollViewSize, platform::Vector2 contentSize);
  void CreatItem(const std::vector<std::string>& nameArr);

 protected:
  void Awake() override;

 private:
  static std::shared_ptr<ScroolTest> instance;
};
