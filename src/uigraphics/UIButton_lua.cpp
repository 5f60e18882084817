#include <memory>

#include "platform/lua/LuaBind.h"
#include "uigraphics/UIButton.h"

QUOR_LUA_BINDING(UIButton) {
  Class<UIButton>("UIButton")
      .Field("targetGraphics", &UIButton::targetGraphics)
      // The event lives in the button: the handle keeps the button alive.
      .Property("onInteractableChanged", [](const std::shared_ptr<UIButton>& b) {
        return std::shared_ptr<platform::UIEvent<bool>>(b, &b->onInteractableChanged());
      });
}
