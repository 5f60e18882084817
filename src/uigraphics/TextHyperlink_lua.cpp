#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/lua/LuaBind.h"
#include "uigraphics/ClickLinkEvent.h"
#include "uigraphics/TextHyperlink.h"

// Not given to the scripts, but nameable in templates.
QUOR_COMPONENT_TYPE(Hyperlink::TextHyperlink);

QUOR_LUA_BINDING(HyperlinkClickLinkEvent) {
  using Hyperlink::ClickLinkEvent;
  using Listener = ClickLinkEvent::Listener;
  Class<ClickLinkEvent>("Hyperlink.ClickLinkEvent")
      .Constructor<>()
      .Method("AddListener", [](ClickLinkEvent& e, Listener l) { e.AddListener(std::move(l)); })
      .Method("RemoveListener", [](ClickLinkEvent& e, const Listener& l) { e.RemoveListener(l); })
      .Method("RemoveAllListeners", [](ClickLinkEvent& e) { e.RemoveAllListeners(); })
      .Method("Invoke", [](ClickLinkEvent& e, const std::string& link, const std::string& text) { e.Invoke(link, text); });
}
