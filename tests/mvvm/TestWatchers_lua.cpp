#include "TestWatchers.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(TestViewWatchers) {
  using namespace viewtest;
  Class<TextWatcher>("Test.View.TextWatcher")
      .Method("OnValueChanged", static_cast<void (TextWatcher::*)(int)>(&TextWatcher::OnValueChanged))
      .Method("OnValueChanged", static_cast<void (TextWatcher::*)(const std::string&)>(&TextWatcher::OnValueChanged));
  Class<ActiveWatcher>("Test.View.ActiveWatcher").Method("OnValueChanged", &ActiveWatcher::OnValueChanged);
  Class<ColorWatcher>("Test.View.ColorWatcher").Method("OnValueChanged", &ColorWatcher::OnValueChanged);
  Class<FollowWatcher>("Test.View.FollowWatcher").Method("OnValueChanged", &FollowWatcher::OnValueChanged);
  Class<ListWatcher>("Test.View.ListWatcher").Method("OnValueChanged", &ListWatcher::OnValueChanged);
  Class<ToggleWatcher>("Test.View.ToggleWatcher")
      .Method("OnValueChanged", &ToggleWatcher::OnValueChanged)
      .Field("OnViewChanged", &ToggleWatcher::OnViewChanged);
  Class<ButtonWatcher>("Test.View.ButtonWatcher").Field("Callback", &ButtonWatcher::Callback);
  Class<PlainWatcher>("Test.View.PlainWatcher");
}
