// The engine's scene objects, components, transforms and the small static
// facilities the scripts reach directly.
#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"

// Publishes the engine's scene graph and static services to Lua by filling one registry entry per
// type with getters, setters and overloads. The macro runs this body once during static
// initialization, so the entries exist before an environment created later copies them in. Every
// builder here is a temporary that writes into a ClassInfo held by the registry, so nothing needs
// keeping. Base links are stored as type ids and not looked up here, which is why Object can be
// named as a base long before its own entry at the end.
QUOR_LUA_BINDING(EngineScene) {
  using namespace platform;
  using platform::lua::Class;
  using platform::lua::Defaults;
  using platform::lua::Enum;
  using GO = std::shared_ptr<GameObject>;
  using TF = std::shared_ptr<Transform>;

  // Each name becomes a constant that pushes the enumerator's integer value, so scripts hold plain
  // numbers. Renumbering the native enum changes what scripts see.
  Enum<Space>("Engine.Space").Value("World", Space::World).Value("Self", Space::Self);

  // The factory's default name fills in when the call passes no argument. The gameObject getter
  // downcasts the result of shared_from_this, so the script shares ownership with the existing
  // owners; this needs an object already held by a shared_ptr. activeSelf has only a getter, and
  // scripts change it through SetActive.
  Class<GameObject>("Engine.GameObject")
      .Base<Object>()
      .Factory([](const std::string& name) { return GameObject::Create(name); }, Defaults(std::string("New Game Object")))
      .Static("Find", [](const std::string& path) { return GameObject::Find(path); })
      .Property("transform", &GameObject::transform)
      .Property("gameObject", [](GameObject& g) { return std::static_pointer_cast<GameObject>(g.shared_from_this()); })
      .Property("activeSelf", &GameObject::activeSelf)
      .Property("activeInHierarchy", &GameObject::activeInHierarchy)
      .Method("SetActive", &GameObject::SetActive)
      .Property("layer", &GameObject::layer, &GameObject::SetLayer)
      .Property("tag", [](const GameObject& g) { return g.tag(); }, [](GameObject& g, const std::string& t) { g.SetTag(t); })
      .Method("CompareTag", [](const GameObject& g, const std::string& t) { return g.CompareTag(t); })
      .Method("GetComponent", [](const GameObject& g, const std::string& type) { return g.GetComponent(type); })
      .Method("AddComponent", [](GameObject& g, const std::string& type) { return g.AddComponent(type); })
      .Method("SendMessage", [](const GameObject& g, const std::string& name) { return g.SendMessage(name); });

  // Members bound here also serve the classes below that name Component as their base, so they are
  // not repeated there.
  Class<Component>("Engine.Component")
      .Base<Object>()
      .Property("gameObject", &Component::gameObject)
      .Property("transform", &Component::transform)
      .Method("CompareTag", [](const Component& c, const std::string& t) { return c.CompareTag(t); })
      .Method("GetComponent", [](const Component& c, const std::string& type) -> std::shared_ptr<Component> {
        // The search runs on the owning object. A component without an owner yields an empty
        // pointer instead of a null dereference.
        return c.Owner() ? c.Owner()->GetComponent(type) : nullptr;
      });

  // The setter scores the assigned value before calling SetEnabled; a kind that does not fit
  // raises "invalid value for Engine.Behaviour.enabled" and leaves the state untouched.
  Class<Behaviour>("Engine.Behaviour")
      .Base<Component>()
      .Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled)
      .Property("isActiveAndEnabled", &Behaviour::isActiveAndEnabled);

  // CancelInvoke is bound without parameters, so it takes no method name: one non-nil argument
  // exceeds the limit of 0, scores 0 and fits no overload.
  Class<MonoBehaviour>("Engine.MonoBehaviour")
      .Base<Behaviour>()
      .Method("StartCoroutine",
              [](MonoBehaviour& m, std::shared_ptr<IRoutine> r) { return m.StartCoroutine(std::move(r)); })
      .Method("StopCoroutine", &MonoBehaviour::StopCoroutine)
      .Method("StopAllCoroutines", &MonoBehaviour::StopAllCoroutines)
      .Method("Invoke", &MonoBehaviour::Invoke)
      .Method("CancelInvoke", [](MonoBehaviour& m) { m.CancelInvoke(); });

  // No members are needed for a handle that scripts only hold and pass back. The Class constructor
  // still does work: if the type is one of the yieldable kinds, it installs the conversion that
  // lets a routine yield it.
  Class<Coroutine>("Engine.Coroutine");

  // A member pointer carries no C++ default arguments, so SetParent repeats its default here:
  // t:SetParent(p) passes one argument and the last parameter becomes true. Assigning parent goes
  // through the native default instead, so keep the two in step. Translate, Rotate and LookAt
  // accept just the vector; a further non-nil argument fits no overload.
  Class<Transform>("Engine.Transform")
      .Base<Component>()
      .Property("parent", &Transform::parent, [](Transform& t, const TF& p) { t.SetParent(p); })
      .Method("SetParent", &Transform::SetParent, Defaults(true))
      .Property("childCount", &Transform::childCount)
      .Method("GetChild", &Transform::GetChild)
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("Find", [](const Transform& t, const std::string& path) { return t.Find(path); })
      .Property("root", &Transform::root)
      .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition)
      .Property("localRotation", [](const Transform& t) { return t.localRotation(); }, &Transform::SetLocalRotation)
      .Property("localScale", &Transform::localScale, &Transform::SetLocalScale)
      .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("position", &Transform::position, &Transform::SetPosition)
      .Property("rotation", &Transform::rotation, &Transform::SetRotation)
      .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles)
      .Property("lossyScale", &Transform::lossyScale)
      .Property("forward", &Transform::forward, &Transform::SetForward)
      .Property("up", &Transform::up, &Transform::SetUp)
      .Property("right", &Transform::right, &Transform::SetRight)
      .Method("Translate", [](Transform& t, Vector3 v) { t.Translate(v); })
      .Method("Rotate", [](Transform& t, Vector3 e) { t.Rotate(e); })
      .Method("LookAt", [](Transform& t, Vector3 p) { t.LookAt(p); })
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection);

  // Self is resolved with a dynamic_cast, so calling these on a plain Transform raises "invalid
  // self" instead of reading a wrong layout. rect has no setter; scripts resize through the
  // writable properties.
  Class<RectTransform>("Engine.RectTransform")
      .Base<Transform>()
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("anchoredPosition3D", &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
      .Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::rect);

  // Getters run on every read, so a value saved in a Lua local goes stale. Only timeScale can be
  // assigned, and a bad value raises an error that names the class but not the property.
  Class<Time>("Engine.Time")
      .StaticProperty("time", &Time::time)
      .StaticProperty("deltaTime", &Time::deltaTime)
      .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
      .StaticProperty("unscaledTime", &Time::unscaledTime)
      .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
      .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime)
      .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
      .StaticProperty("frameCount", &Time::frameCount);

  // Read these again after a resize or rotation, since a stored copy does not follow the screen.
  Class<Screen>("Engine.Screen")
      .StaticProperty("width", &Screen::width)
      .StaticProperty("height", &Screen::height)
      .StaticProperty("dpi", &Screen::dpi)
      .StaticProperty("safeArea", &Screen::safeArea);

  // The path lambdas return by value, so the getter pushes from its own copy. Quit returns
  // nothing, so the call leaves no result for the script.
  Class<Application>("Engine.Application")
      .StaticProperty("isEditor", &Application::isEditor)
      .StaticProperty("isPlaying", &Application::isPlaying)
      .StaticProperty("persistentDataPath", [] { return Application::persistentDataPath(); })
      .StaticProperty("streamingAssetsPath", [] { return Application::streamingAssetsPath(); })
      .Static("OpenURL", [](const std::string& url) { return Application::OpenURL(url); })
      .Static("Quit", [] { Application::Quit(); });

  // For GetInt("n") one argument is given and two are expected, so the second comes from the
  // defaults and d is 0. A result equal to the default does not show whether the key exists;
  // HasKey does. SetInt("n", 2.9) stores 2, because floats are truncated toward zero for int
  // parameters.
  Class<PlayerPrefs>("Engine.PlayerPrefs")
      .Static("GetString", [](const std::string& k, const std::string& d) { return PlayerPrefs::GetString(k, d); },
              Defaults(std::string()))
      .Static("SetString", [](const std::string& k, const std::string& v) { return PlayerPrefs::SetString(k, v); })
      .Static("GetInt", [](const std::string& k, int d) { return PlayerPrefs::GetInt(k, d); }, Defaults(0))
      .Static("SetInt", [](const std::string& k, int v) { return PlayerPrefs::SetInt(k, v); })
      .Static("HasKey", [](const std::string& k) { return PlayerPrefs::HasKey(k); })
      .Static("DeleteKey", [](const std::string& k) { return PlayerPrefs::DeleteKey(k); })
      .Static("Save", &PlayerPrefs::Save);

  // LogCapture only supplies the type id the registry needs; the calls go to Debug. Each function
  // takes one string and a number does not count as text, so scripts must use tostring before
  // logging a number.
  Class<LogCapture>("Engine.Debug")
      .Static("Log", [](const std::string& s) { Debug::Log(s); })
      .Static("LogWarning", [](const std::string& s) { Debug::LogWarning(s); })
      .Static("LogError", [](const std::string& s) { Debug::LogError(s); });

  // Scene-object free functions of the engine's object class.
  Class<Object>("Engine.Object")
      .Static("Destroy", [](const std::shared_ptr<Object>& o) { Destroy(o); })
      .Static("DestroyImmediate", [](const std::shared_ptr<Object>& o) { DestroyImmediate(o); })
      .Static("DontDestroyOnLoad", [](const GO& go) { DontDestroyOnLoad(go); })
      .Static("Instantiate", [](const GO& original, const TF& parent) { return Instantiate(original, parent); },
              Defaults(TF()));
}
