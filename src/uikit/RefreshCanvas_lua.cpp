#include "platform/lua/LuaBind.h"
#include "uikit/RefreshCanvas.h"

QUOR_LUA_BINDING(OskrelRefreshCanvas) {
  Class<Oskrel::RefreshCanvas>("Oskrel.RefreshCanvas").Method("RefreshUICanvas", &Oskrel::RefreshCanvas::RefreshUICanvas);
}
