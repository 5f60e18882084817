#include "LuaTestTypes.h"
#include "platform/lua/LuaBind.h"

namespace luatest {
int Store::counter = 3;

// Implements IDataSource by calling the table's functions.
class TableSource : public IDataSource {
 public:
  explicit TableSource(platform::lua::LuaTable t) : impl_(std::move(t)) {}
  void OnInitialized() override { impl_.Call("OnInitialized"); }
  bool SetupNode(int index) override { return impl_.Call<bool>("SetupNode", index); }

 private:
  platform::lua::TableInterface impl_;
};
}  // namespace luatest

QUOR_LUA_BINDING(TestTypes) {
  using namespace luatest;
  Class<Widget>("Test.Widget")
      .Constructor<std::string>()
      .Method("SetValue", &Widget::SetValue)
      .Method("GetValue", &Widget::GetValue)
      .Field("value", &Widget::value)
      .Property("name", [](const Widget& w) { return w.Name(); })
      .Method("Describe", [](const Widget&) { return std::string("widget"); })
      .Event("OnChanged", &Widget::OnChanged)
      .Method("CopyValueTo", [](const Widget& w, Widget& other) { other.value = w.value; })
      .Static("IsNull", [](const std::shared_ptr<Widget>& w) { return platform::IsNull(w); });
  Class<Button>("Test.Button").Constructor<std::string>().Method("Click", &Button::Click).Field("clicks", &Button::clicks).Method("Describe", &Button::Describe);

  Enum<Mode>("Test.Mode").Value("Idle", Mode::Idle).Value("Run", Mode::Run);

  Class<Overloads>("Test.Overloads")
      .Constructor<>()
      .Field("last", &Overloads::last)
      // Declared in an order that differs from the preference, so the choice
      // comes from the argument kinds, not from declaration order.
      .Method("Take", &Overloads::TakeFloat)
      .Method("Take", &Overloads::TakeText)
      .Method("Take", &Overloads::TakeColor)
      .Method("Take", &Overloads::TakeTable)
      .Method("Take", &Overloads::TakeWidget)
      .Method("Take", &Overloads::TakeButton)
      .Method("Take", &Overloads::TakeInt)
      .Method("Take", &Overloads::TakeBool)
      .Method("Take", &Overloads::TakeFunction)
      .Method("Take", &Overloads::TakeVector3)
      .Method("Take", &Overloads::TakeVector2)
      // Without a text overload nil goes to the object.
      .Method("TakeNoText", &Overloads::TakeInt)
      .Method("TakeNoText", &Overloads::TakeWidget)
      .Method("Color", &Overloads::TakeColor);

  Class<TextWatcher>("Test.MVVM.TextWatcher")
      .Constructor<>()
      .Field("shown", &TextWatcher::shown)
      .Method("OnValueChanged", &TextWatcher::SetNumber)
      .Method("OnValueChanged", &TextWatcher::SetText);

  Class<Store>("Test.Store")
      .Constructor<>()
      .Method("GetPlayerData", &Store::GetPlayerData, Defaults(std::string("")))
      .Method("TryGetValue", &Store::TryGetValue)
      .Method("Swap", &Store::Swap)
      .StaticField("counter", &Store::counter)
      .StaticProperty("label", [] { return Store::label; }, [](const std::string& v) { Store::label = v; })
      .Static("Twice", &Store::Twice)
      .Constant("kNotifyAction", 2)
      .Static("Explode", [](std::shared_ptr<Widget>, const std::string& why) -> int {
        throw std::runtime_error("native failure: " + why);
      })
      .Static("CallBack", [](const platform::Delegate<void()>& f) {
        f();
        return true;
      })
      .Static("Destroyed", [](const std::shared_ptr<Widget>& w) {
        w->CheckAlive("Use");
        return 1;
      });

  Class<Facade>("Test.Facade").Static("Inst", [] { return &Facade::Inst(); }).Method("Ping", &Facade::Ping);

  Class<ListView>("Test.ListView").Constructor<>().Method("SetSource", &ListView::SetSource).Method("Refresh", &ListView::Refresh);
  Class<Kitchen>("Test.Kitchen")
      .Constructor<>()
      .Field("onStep", &Kitchen::onStep)
      .Method("Title", &Kitchen::Title)
      .Method("MakeButton", &Kitchen::MakeButton)
      .Method("Widgets", &Kitchen::Widgets)
      .Method("Join", &Kitchen::Join)
      .Method("Lookup", &Kitchen::Lookup)
      .Method("OrDefault", &Kitchen::OrDefault)
      .Method("Wide", &Kitchen::Wide)
      .Method("IsObject", &Kitchen::IsObject)
      .Method("Len", &Kitchen::Len)
      .Method("Maybe", &Kitchen::Maybe)
      .Method("GetMode", &Kitchen::GetMode)
      .Method("Ask", &Kitchen::Ask)
      .Method("Each", &Kitchen::Each)
      .Method("Step", &Kitchen::Step);
  Interface<IDataSource>([](const LuaTable& t) { return std::make_shared<TableSource>(t); });

  // "head|count|kind:value,..." of what the rest holds.
  auto describe = [](std::string_view head, const VarArgs<3>& rest) {
    static constexpr const char* kNames[] = {"nil", "boolean", "integer", "float", "string",
                                             "table", "function", "userdata", "other"};
    std::string out = std::string(head) + "|" + std::to_string(rest.size()) + "|";
    for (int i = 0; i < rest.size(); ++i) {
      ArgKind k = rest.Kind(i);
      out += std::string(i ? "," : "") + kNames[static_cast<int>(k)];
      if (k == ArgKind::Boolean) out += rest.Get<bool>(i) ? ":true" : ":false";
      if (k == ArgKind::Integer) out += ":" + std::to_string(rest.Get<int64_t>(i));
      if (k == ArgKind::Float) out += ":" + std::to_string(rest.Get<double>(i)).substr(0, 3);
      if (k == ArgKind::String) out += ":" + std::string(rest.Get<std::string_view>(i));
      if (k == ArgKind::Userdata) out += ":" + std::to_string(rest.Get<std::shared_ptr<Widget>>(i)->value);
    }
    return out;
  };
  Class<RestProbe>("Test.RestProbe")
      .Constructor<>()
      .Static("Kinds", [](std::string_view head) { return "plain|" + std::string(head); })
      .Static("Kinds", [describe](std::string_view head, VarArgs<3> rest) { return describe(head, rest); })
      .Method("Kinds", [describe](const RestProbe& p, VarArgs<3> rest) { return describe(p.tag, rest); });
}
