#include <gtest/gtest.h>

#include "LuaTestTypes.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"
#include "platform/lua/LuaRoutine.h"

using namespace platform;
using namespace platform::lua;
using luatest::Button;
using luatest::Widget;

namespace {

class LuaBind : public ::testing::Test {
 protected:
  LuaEnv env;
  void SetUp() override { env.DoString("util = require('util')"); }

  std::vector<LuaValue> Run(const std::string& code) { return env.DoString(code); }
  std::string Text(const std::string& code) {
    auto r = Run(code);
    if (r.empty()) return "<none>";
    if (auto* s = r[0].If<std::string>()) return *s;
    if (r[0].IsNil()) return "<nil>";
    return "<not text>";
  }
  // Runs code under pcall; the error message, or "" when it succeeded.
  std::string ErrorOf(const std::string& code) {
    auto r = Run("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
    return r.at(0).As<std::string>();
  }
};

TEST_F(LuaBind, OverloadChoiceFollowsArgumentKinds) {
  auto w = std::make_shared<Widget>("w1");
  auto b = std::make_shared<Button>("b1");
  env.SetGlobal("w", w);
  env.SetGlobal("b", b);
  struct Case {
    const char* call;
    const char* chosen;
  };
  const Case cases[] = {
      {"o:Take(true)", "bool:true"},
      {"o:Take(3)", "int:3"},
      {"o:Take(2.9)", "int:2"},  // the integer overload wins; truncated
      {"o:Take(-2.9)", "int:-2"},
      {"o:Take('hi')", "text:hi"},
      {"o:Take(nil)", "text:"},  // nil prefers text
      {"o:Take({})", "table"},
      {"o:Take(w)", "widget:w1"},
      {"o:Take(b)", "button:b1"},  // the closest class
      {"o:Take(function() end)", "function"},
      {"o:Take(CS.Engine.Vector3(4, 0, 0))", "v3:4.000000"},
      {"o:Take(CS.Engine.Vector2(5, 0))", "v2:5.000000"},
      {"o:TakeNoText(nil)", "widget:null"},
      {"o:Color({g = 0.5})", "color:0.500000/1.000000"},  // a table by field names
      {"o:Color(CS.Engine.Color(0, 0.25, 0, 0.5))", "color:0.250000/0.500000"},
  };
  for (const Case& c : cases) {
    std::string got = Text(std::string("local o = CS.Test.Overloads() ") + c.call + " return o.last");
    EXPECT_EQ(got, c.chosen) << c.call;
  }
}

TEST_F(LuaBind, NoFittingOverloadRaisesAndChangesNothing) {
  Run("tw = CS.Test.MVVM.TextWatcher() tw:OnValueChanged('kept')");
  EXPECT_EQ(ErrorOf("tw:OnValueChanged(true)"), "invalid arguments to Test.MVVM.TextWatcher.OnValueChanged!");
  EXPECT_EQ(ErrorOf("tw:OnValueChanged({})"), "invalid arguments to Test.MVVM.TextWatcher.OnValueChanged!");
  EXPECT_EQ(Text("return tw.shown"), "kept");
  // A number is not text and text is not a number.
  EXPECT_EQ(ErrorOf("CS.Test.Store.Twice('2')"), "invalid arguments to Test.Store.Twice!");
  Run("tw:OnValueChanged(12)");
  EXPECT_EQ(Text("return tw.shown"), "12");
}

// A trailing VarArgs reads up to its count of arguments in place and
// competes with other overloads as that many optional parameters.
TEST_F(LuaBind, TrailingArgumentsReadInPlace) {
  Run("w = CS.Test.Widget('w') w.value = 7 T = CS.Test.RestProbe");
  struct Case {
    const char* call;
    const char* expected;
  } cases[] = {
      {"T.Kinds('a')", "plain|a"},  // the plain overload wins the tie
      {"T.Kinds('a', nil)", "a|1|nil"},
      {"T.Kinds('a', true, 2, 2.5)", "a|3|boolean:true,integer:2,float:2.5"},
      {"T.Kinds('a', 'x', {}, print)", "a|3|string:x,table,function"},
      {"T.Kinds('a', nil, w)", "a|2|nil,userdata:7"},
      {"T.Kinds('a', 1, 2, 3, nil, nil)", "a|3|integer:1,integer:2,integer:3"},
      {"T():Kinds()", "probe|0|"},
      {"T():Kinds(false, 'y')", "probe|2|boolean:false,string:y"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(std::string("return ") + c.call), c.expected) << c.call;
  // More than the count, and the key's own kind, still decide the fit.
  EXPECT_EQ(ErrorOf("T.Kinds('a', 1, 2, 3, 4)"), "invalid arguments to Test.RestProbe.Kinds!");
  EXPECT_EQ(ErrorOf("T.Kinds(1, 2)"), "invalid arguments to Test.RestProbe.Kinds!");
  EXPECT_EQ(ErrorOf("T():Kinds(1, 2, 3, 4)"), "invalid arguments to Test.RestProbe.Kinds!");
}

TEST_F(LuaBind, DefaultsAndOutAndRefParameters) {
  Run("s = CS.Test.Store()");
  EXPECT_EQ(Text("return s:GetPlayerData('name')"), "ann");
  EXPECT_EQ(Text("return s:GetPlayerData('other')"), "");
  EXPECT_EQ(Text("return s:GetPlayerData('other', 'dflt')"), "dflt");

  auto r = Run("return s:TryGetValue('a')");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].As<bool>(), true);
  EXPECT_EQ(r[1].As<int>(), 7);
  r = Run("return s:TryGetValue('missing')");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].As<bool>(), false);
  EXPECT_EQ(r[1].As<int>(), 0);

  // Ref vectors come back swapped; the caller's userdata are not written.
  r = Run(R"(
    local a, b = CS.Engine.Vector3(1, 0, 0), CS.Engine.Vector3(2, 0, 0)
    local ok, a2, b2 = s:Swap(a, b)
    return ok, a2.x, b2.x, a.x, b.x)");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[1].Number(), 2);
  EXPECT_EQ(r[2].Number(), 1);
  EXPECT_EQ(r[3].Number(), 1);
  EXPECT_EQ(r[4].Number(), 2);
}

TEST_F(LuaBind, StaticsConstantsEnumsAndPlainSingletons) {
  auto r = Run(R"(
    local S = CS.Test.Store
    local before = S.counter
    S.counter = before + 1
    S.label = "changed"
    return before, S.counter, S.Twice(21), S.kNotifyAction, CS.Test.Mode.Run, CS.Test.Mode.Idle,
           CS.Test.Facade.Inst():Ping(2), CS.Test.Facade.Inst():Ping(3))");
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0].As<int>(), 3);
  EXPECT_EQ(r[1].As<int>(), 4);
  EXPECT_EQ(luatest::Store::counter, 4);
  EXPECT_EQ(luatest::Store::label, "changed");
  EXPECT_EQ(r[2].As<int>(), 42);
  EXPECT_EQ(r[3].As<int>(), 2);
  EXPECT_TRUE(r[4].Is<int64_t>());
  EXPECT_EQ(r[4].As<int>(), 5);
  EXPECT_EQ(r[5].As<int>(), 0);
  EXPECT_EQ(r[7].As<int>(), 5);  // the same singleton both times
  EXPECT_EQ(ErrorOf("CS.Test.Store.nothing = 1"), "cannot set Test.Store.nothing");
}

TEST_F(LuaBind, ObjectsKeepIdentityAndRuntimeTypeMetatable) {
  auto b = std::make_shared<luatest::FancyButton>("fancy");
  std::shared_ptr<Widget> asWidget = b;
  env.SetGlobal("x", asWidget);
  env.SetGlobal("y", std::static_pointer_cast<Object>(b));
  auto r = Run(R"(
    x:Click()                 -- a member of the runtime type's nearest registered class
    x:SetValue(9)             -- and of its base
    return rawequal(x, y), x == y, x.clicks, x.value, x:Describe(), x.name)");
  ASSERT_EQ(r.size(), 6u);
  EXPECT_TRUE(r[0].As<bool>());
  EXPECT_TRUE(r[1].As<bool>());
  EXPECT_EQ(r[2].As<int>(), 1);
  EXPECT_EQ(r[3].As<int>(), 9);
  EXPECT_EQ(r[4].As<std::string>(), "button");  // the derived member hides the base's
  EXPECT_EQ(r[5].As<std::string>(), "fancy");
  EXPECT_EQ(env.ProxyCount(), 1u);
  // A member it lacks is refused with its nearest registered class's name.
  EXPECT_EQ(ErrorOf("x.nothing = 1"), "cannot set Test.Button.nothing");

  // An engine object passed by reference is the object itself, not a copy.
  auto other = std::make_shared<Widget>("other");
  env.SetGlobal("other", other);
  EXPECT_EQ(Run("return select('#', x:CopyValueTo(other))").at(0).As<int>(), 0);
  EXPECT_EQ(other->value, 9);

  // Returned to native code it is the same object.
  auto back = env.GetGlobal<std::shared_ptr<Button>>("x");
  EXPECT_EQ(back.get(), b.get());
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<Widget>>("missing"), nullptr);
}

TEST_F(LuaBind, CollectedProxyReleasesItsStrongReference) {
  auto w = std::make_shared<Widget>();
  env.SetGlobal("w", w);
  EXPECT_EQ(w.use_count(), 2);
  Run("w = nil");
  env.FullGC();
  EXPECT_EQ(w.use_count(), 1);
  EXPECT_EQ(env.ProxyCount(), 0u);
  env.SetGlobal("w", w);  // a fresh proxy, still the same object
  EXPECT_EQ(Run("w:SetValue(3) return w.value").at(0).As<int>(), 3);
}

TEST_F(LuaBind, DestroyedObjectsStayValidAndRaiseOnAccess) {
  std::weak_ptr<Widget> watch;
  {
    auto w = std::make_shared<Widget>("doomed");
    watch = w;
    env.SetGlobal("w", w);
    Run("getValue = w.GetValue");
    w->MarkDestroyed();
  }
  const std::string kCall = "object destroyed: Test.Widget.GetValue";
  EXPECT_EQ(Text("return tostring(util.isnull(w)) .. tostring(CS.Test.Widget.IsNull(w))"), "truetrue");
  EXPECT_EQ(ErrorOf("w:GetValue()"), kCall);
  EXPECT_EQ(ErrorOf("local f = w.value"), "object destroyed: Test.Widget.value");
  EXPECT_EQ(ErrorOf("w.value = 1"), "object destroyed: Test.Widget.value");
  EXPECT_EQ(ErrorOf("CS.Test.Store.Destroyed(w)"), "object destroyed: Test.Widget.Use");
  // A method taken before the destruction still checks its self.
  EXPECT_EQ(ErrorOf("getValue(w)"), kCall);
  EXPECT_FALSE(watch.expired());  // the proxy keeps the allocation alive

  env.Tick();  // drops the proxy's strong reference
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(env.ProxyCount(), 0u);
  EXPECT_EQ(Text("return tostring(util.isnull(w)) .. tostring(CS.Test.Widget.IsNull(w))"), "truetrue");
  EXPECT_EQ(ErrorOf("w:GetValue()"), kCall);
  EXPECT_EQ(ErrorOf("CS.Test.Widget.GetValue(w)"), kCall);
  EXPECT_EQ(env.GetGlobal<std::shared_ptr<Widget>>("w"), nullptr);
  EXPECT_TRUE(env.GetGlobal<LuaValue>("w").IsNil());
}

TEST_F(LuaBind, ValueTypesRoundTripWithOperators) {
  env.SetGlobal("v2", Vector2(1, 2));
  env.SetGlobal("q", Quaternion(1, 0, 0, 0));
  auto r = Run(R"(
    local V3 = CS.Engine.Vector3
    local a, b = V3(1, 2, 3), V3(1, 1, 1)
    local c = (a + b) * 2 - b
    local m = -a
    a.x = 10
    return c.x, c.y, c.z, m.z, a.x, a == V3(10, 2, 3), tostring(b), V3.zero == V3(), v2.y,
           (q * V3(0, 0, 5)).z, getmetatable(v2).__name)");
  ASSERT_EQ(r.size(), 11u);
  EXPECT_EQ(r[0].Number(), 3);
  EXPECT_EQ(r[1].Number(), 5);
  EXPECT_EQ(r[2].Number(), 7);
  EXPECT_EQ(r[3].Number(), -3);
  EXPECT_EQ(r[4].Number(), 10);
  EXPECT_TRUE(r[5].As<bool>());
  EXPECT_EQ(r[6].As<std::string>(), "(1.00, 1.00, 1.00)");
  EXPECT_TRUE(r[7].As<bool>());
  EXPECT_EQ(r[8].Number(), 2);
  EXPECT_FLOAT_EQ(static_cast<float>(r[9].Number()), 5);
  EXPECT_EQ(r[10].As<std::string>(), "Engine.Vector2");

  // Back in native code each keeps its exact type.
  EXPECT_EQ(env.GetGlobal<Vector2>("v2"), Vector2(1, 2));
  Run("v3 = CS.Engine.Vector3(1, 2, 3)");
  EXPECT_EQ(env.GetGlobal<Vector2>("v3"), Vector2(0, 0));  // a 3-vector is no 2-vector
  EXPECT_EQ(env.GetGlobal<Vector3>("v3"), Vector3(1, 2, 3));
  EXPECT_EQ(ErrorOf("local x = CS.Engine.Vector3(1) + 1"), "invalid arguments to Engine.Vector3.__add!");
}

TEST_F(LuaBind, CommonSignaturesConvert) {
  auto r = Run(R"(
    local k = CS.Test.Kitchen()
    local ws = k:Widgets()
    local pair
    k:Each(function(a, b) pair = a .. "=" .. b end)
    local steps = {}
    k.onStep = function(n) steps[#steps + 1] = n end
    k:Step(1)
    k.onStep = nil            -- clears the delegate
    k:Step(2)
    return k:Title(), k:MakeButton("mb"):Describe(), #ws, ws[2]:Describe(), k:Join({ "a", "b", "c" }),
           k:Lookup({ x = "1", y = "2" }, "y"), k:OrDefault(), k:OrDefault(7), k:Wide(1 << 40, 2, 3.9),
           k:IsObject(ws[1]), k:IsObject(nil), k:Len("four"), k:Maybe(true), k:Maybe(false),
           k:GetMode() == CS.Test.Mode.Run, k:Ask(function(n) return n > 3 end), pair, #steps)");
  ASSERT_EQ(r.size(), 18u);
  EXPECT_EQ(r[0].As<std::string>(), "k");
  EXPECT_EQ(r[1].As<std::string>(), "button");
  EXPECT_EQ(r[2].As<int>(), 2);
  EXPECT_EQ(r[3].As<std::string>(), "button");  // each element by its runtime type
  EXPECT_EQ(r[4].As<int>(), 3);
  EXPECT_EQ(r[5].As<std::string>(), "2");
  EXPECT_EQ(r[6].As<int>(), -1);
  EXPECT_EQ(r[7].As<int>(), 7);
  EXPECT_EQ(r[8].As<int64_t>(), (int64_t{1} << 40) + 5);
  EXPECT_TRUE(r[9].As<bool>());
  EXPECT_FALSE(r[10].As<bool>());
  EXPECT_EQ(r[11].As<int>(), 4);
  EXPECT_EQ(r[12].As<std::string>(), "yes");
  EXPECT_TRUE(r[13].IsNil());
  EXPECT_TRUE(r[14].As<bool>());
  EXPECT_EQ(r[15].As<int>(), 1);
  EXPECT_EQ(r[16].As<std::string>(), "k=v");
  EXPECT_EQ(r[17].As<int>(), 1);
}

TEST_F(LuaBind, DelegatesFromOneFunctionAreEqualAndEventsRemoveThem) {
  auto w = std::make_shared<Widget>();
  env.SetGlobal("w", w);
  Run(R"(
    seen = {}
    function onChanged(v) seen[#seen + 1] = v end
    w:OnChanged("+", onChanged)
    w:OnChanged("+", onChanged)
    w:OnChanged("+", function(v) seen[#seen + 1] = -v end))");
  auto d1 = env.GetGlobal<Delegate<void(int)>>("onChanged");
  auto d2 = env.GetGlobal<Delegate<void(int)>>("onChanged");
  auto other = env.GetGlobal<Delegate<void(int)>>("print");
  EXPECT_TRUE(d1 == d2);
  EXPECT_FALSE(d1 == other);

  w->SetValue(4);
  EXPECT_EQ(w->OnChanged.Count(), 3u);
  Run("w:OnChanged('-', onChanged)");
  EXPECT_EQ(w->OnChanged.Count(), 2u);
  EXPECT_TRUE(w->OnChanged.Remove(d1));  // a native-made delegate of the same function
  EXPECT_EQ(w->OnChanged.Count(), 1u);
  w->SetValue(5);
  EXPECT_EQ(env.GetGlobal<LuaTable>("seen").ToList<int>(), (std::vector<int>{4, 4, -4, -5}));
  EXPECT_EQ(ErrorOf("w:OnChanged('x', onChanged)"), "event operation must be \"+\" or \"-\", got \"x\"");

  // A native callback handed to Lua stays callable; a Lua function comes back as itself.
  int hits = 0;
  env.SetGlobal("cb", Delegate<int(int)>([&](int n) { return hits += n; }));
  EXPECT_EQ(Run("cb(2) return cb(3)").at(0).As<int>(), 5);
  env.SetGlobal("same", d1);
  EXPECT_TRUE(Run("return rawequal(same, onChanged)").at(0).As<bool>());
}

TEST_F(LuaBind, DelegateSignaturesConvertArguments) {
  Run(R"(
    got = {}
    function f0() got[#got + 1] = "none" end
    function fb(b) got[#got + 1] = tostring(b) end
    function fp(p, a, b) got[#got + 1] = string.format("%.1f %s %s %s", p, math.type(a), a, b) end
    function fs(...) got[#got + 1] = select('#', ...) .. ":" .. tostring((...)) end)");
  env.GetGlobal<Delegate<void()>>("f0")();
  env.GetGlobal<Delegate<void(bool)>>("fb")(true);
  env.GetGlobal<Delegate<void(float, int64_t, int64_t)>>("fp")(0.5f, int64_t{1} << 40, 3);
  env.GetGlobal<std::function<void(std::string)>>("fs")("msg");
  EXPECT_EQ(env.GetGlobal<LuaTable>("got").ToList<std::string>(),
            (std::vector<std::string>{"none", "true", "0.5 integer 1099511627776 3", "1:msg"}));
  // Missing and non-function globals read as null delegates.
  EXPECT_FALSE(env.GetGlobal<Delegate<void()>>("NoSuchGlobal"));
  EXPECT_FALSE(env.GetGlobal<Delegate<void()>>("got"));
}

TEST_F(LuaBind, TableImplementsInterface) {
  Run(R"(
    lv = CS.Test.ListView()
    src = { calls = 0 }
    function src:OnInitialized() self.calls = self.calls + 1 end
    function src:SetupNode(i) if i % 2 == 1 then return i end end  -- truth of the result
    lv:SetSource(src))");
  auto r = Run("return lv:Refresh(5), src.calls");
  EXPECT_EQ(r.at(0).As<int>(), 3);
  EXPECT_EQ(r.at(1).As<int>(), 1);
  EXPECT_EQ(ErrorOf("lv:SetSource({ OnInitialized = function() end }) lv:Refresh(1)"),
            "no such function SetupNode");
}

TEST_F(LuaBind, ExceptionsCrossTheBoundaryBothWays) {
  auto w = std::make_shared<Widget>();
  env.SetGlobal("w", w);
  long before = w.use_count();
  // Native failure inside a call from Lua: a Lua error; the call's argument
  // holders were destroyed before the error was raised.
  EXPECT_EQ(ErrorOf("CS.Test.Store.Explode(w, 'disk')"), "native failure: disk");
  EXPECT_EQ(w.use_count(), before);

  // Lua failure inside a native call from Lua inside a native call.
  Run("function bad() error('script failure') end");
  try {
    Run("CS.Test.Store.CallBack(bad)");
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("script failure"), std::string::npos);
    EXPECT_NE(e.traceback().find("stack traceback:"), std::string::npos);
  }
  // A script error through a native delegate call.
  auto bad = env.GetGlobal<Delegate<void()>>("bad");
  try {
    bad();
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("[string \"chunk\"]:1: script failure"), std::string::npos);
  }
  // The state is still usable afterwards.
  EXPECT_EQ(Run("return 1 + 1").at(0).As<int>(), 2);
}

TEST_F(LuaBind, RoutinesYieldEngineWaits) {
  auto nested = std::make_shared<Routine>([]() -> Routine { co_yield WaitForEndOfFrame{}; }());
  std::shared_ptr<IRoutine> asRoutine = nested;
  env.SetGlobal("nested", asRoutine);
  auto r = Run(R"(
    local W = CS.Engine
    return util.routine(function(n)
      coroutine.yield(W.WaitForSeconds(n))
      coroutine.yield(W.WaitForSecondsRealtime(0.25))
      coroutine.yield(nil)
      coroutine.yield(W.WaitForEndOfFrame())
      coroutine.yield(W.WaitForFixedUpdate())
      coroutine.yield(nested)
      coroutine.yield({ any = 1 })
    end, 0.5))");
  auto routine = r.at(0).As<std::shared_ptr<Object>>();
  EXPECT_EQ(routine, nullptr);  // a routine is no engine object
  LuaValue v = r.at(0);
  // Read it back through the interface the runner uses.
  env.SetGlobal("co", v);
  auto co = env.GetGlobal<std::shared_ptr<IRoutine>>("co");
  ASSERT_NE(co, nullptr);
  EXPECT_TRUE(IsNullWait(co->Current()));

  ASSERT_TRUE(co->Step());
  ASSERT_TRUE(std::holds_alternative<WaitForSeconds>(co->Current()));
  EXPECT_FLOAT_EQ(std::get<WaitForSeconds>(co->Current()).seconds, 0.5f);
  ASSERT_TRUE(co->Step());
  EXPECT_FLOAT_EQ(std::get<WaitForSecondsRealtime>(co->Current()).seconds, 0.25f);
  ASSERT_TRUE(co->Step());
  EXPECT_TRUE(IsNullWait(co->Current()));
  ASSERT_TRUE(co->Step());
  EXPECT_TRUE(std::holds_alternative<WaitForEndOfFrame>(co->Current()));
  ASSERT_TRUE(co->Step());
  EXPECT_TRUE(std::holds_alternative<WaitForFixedUpdate>(co->Current()));
  ASSERT_TRUE(co->Step());
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<IRoutine>>(co->Current()));
  EXPECT_EQ(std::get<std::shared_ptr<IRoutine>>(co->Current()).get(), nested.get());
  ASSERT_TRUE(co->Step());
  EXPECT_TRUE(std::holds_alternative<OpaqueValue>(co->Current()));
  EXPECT_FALSE(co->Step());  // returned
  EXPECT_TRUE(IsNullWait(co->Current()));
  EXPECT_FALSE(co->Step());
}

TEST_F(LuaBind, RoutineValueInPlaceFollowsEachStep) {
  auto r = Run(R"(return util.routine(function()
      coroutine.yield(CS.Engine.WaitForSeconds(2))
      coroutine.yield("opaque")
      coroutine.yield()
    end))");
  env.SetGlobal("co", r.at(0));
  auto co = env.GetGlobal<std::shared_ptr<IRoutine>>("co");
  ASSERT_NE(co, nullptr);
  std::vector<size_t> kinds;
  do {
    const YieldValue* v = co->CurrentInPlace();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->index(), co->Current().index());
    kinds.push_back(v->index());
  } while (co->Step());
  kinds.push_back(co->CurrentInPlace()->index());
  EXPECT_EQ(kinds, (std::vector<size_t>{0, 3, 8, 0, 0})) << "before, seconds, opaque, null, ended";
}

TEST_F(LuaBind, RoutineErrorIsThrownFromStep) {
  auto r = Run(R"(return util.routine(function() coroutine.yield() error("broke here") end))");
  env.SetGlobal("co", r.at(0));
  auto co = env.GetGlobal<std::shared_ptr<IRoutine>>("co");
  ASSERT_TRUE(co->Step());
  try {
    co->Step();
    FAIL() << "no error";
  } catch (const LuaError& e) {
    EXPECT_NE(std::string(e.what()).find("broke here"), std::string::npos);
  }
  EXPECT_FALSE(co->Step());
  EXPECT_EQ(ErrorOf("util.routine(5)"), "util.routine expects a function");
}

// Named values reach Lua as one fresh plain table per call, built in order,
// with objects keeping their identity, and leave no reference behind.
TEST_F(LuaBind, NamedValuesArriveAsAFreshTableWithoutAReference) {
  auto a = std::make_shared<Widget>("a");
  auto b = std::make_shared<Widget>("b");
  env.SetGlobal("a", a);
  Run(R"(
    seen = {}
    function take(t)
      seen[#seen + 1] = t
      local keys = {}
      for k in pairs(t) do keys[#keys + 1] = k end
      table.sort(keys)
      return table.concat(keys, ",") .. "|" .. tostring(getmetatable(t)) .. "|" .. tostring(t.first == a)
          .. "|" .. t.second.name
    end)");
  auto take = env.GetGlobal<LuaFunction>("take");
  long refs = env.ReferenceCount();
  size_t pending = env.PendingReleaseCount();

  NamedValues<std::shared_ptr<Widget>> v;
  v.Add("first", b);
  v.Add("gone", b);
  v.Add("second", b);
  v.Add("first", a);        // a later name replaces an earlier one
  v.Add("gone", nullptr);   // and a null value removes it
  v.Add("", b);             // an empty name is a name
  EXPECT_EQ(take.Invoke<std::string>(v), ",first,second|nil|true|b");
  EXPECT_EQ(take.Invoke<std::string>(v), ",first,second|nil|true|b");
  EXPECT_EQ(env.ReferenceCount(), refs);
  EXPECT_EQ(env.PendingReleaseCount(), pending);
  EXPECT_EQ(Text("return tostring(#seen == 2 and seen[1] ~= seen[2])"), "true");
}

}  // namespace
