#pragma once
// The component kinds of the host and its engine substitute that a template
// and a script can create on a bare object, by their registered names. The
// start-up component and the Lua host are the host itself, and an object
// has its one transform from the start: they are not among them.

#include <string>
#include <vector>

inline const std::vector<std::string>& BareComponentKinds() {
  static const std::vector<std::string> kinds = {
      // Engine, UI, host, SDK, devtools and watcher components.
      "Oskrel.Pool.PoolGroup", "Oskrel.Pool.PooledObject", "CameraController", "Quor.Input.GestureListener",
      "Quor.UIGestureDetection", "Gestures.GestureRecognizer", "Engine.Camera", "Engine.Animation", "Engine.Animator",
      "Engine.NamedAnimationPlayer", "Engine.SphereCollider", "Engine.BoxCollider", "Engine.CapsuleCollider",
      "Engine.CircleCollider2D", "Engine.BoxCollider2D", "Engine.Canvas", "Engine.CanvasGroup", "Engine.UI.Image",
      "Engine.UI.Text", "Engine.UI.Button", "Engine.UI.Slider", "Engine.UI.Toggle", "Engine.UI.GraphicRaycaster",
      "Engine.EventSystems.EventSystem", "Engine.MonoBehaviour", "AnimationEvent", "DontDestory",
      "Oskrel.LuaBehaviour", "Oskrel.MVVM.ViewWatcherCollector", "Oskrel.NetworkManager", "Oskrel.RoutineManager",
      "Oskrel.UpdateManager", "Quor.CoUtil", "Quor.Resource.AssetsMgr", "Quor.Resource.PackageAssetList", "SDKAgent",
      "SpriteAtlasMgr", "Engine.UI.RawImage", "Engine.UI.Extensions.UILineRenderer", "Engine.UI.LayoutElement",
      "Engine.UI.ContentSizeFitter", "XLine.UILineDraw", "UILineControl", "Quor.HollowCircleMask",
      "Quor.HollowOutMask", "TextOutline", "TextSpacing", "TextOutlineAndSpacing", "IAPManager",
      "DorvishMobileManger", "DorvishMobileServicesManger", "LogoZoom", "AnalyticsInit", "OrderAndroid",
      "Engine.AnalyticsClient", "Engine.Light", "Engine.LineRenderer", "Engine.TrailRenderer", "Engine.UI.ScrollRect",
      "Engine.UI.Shadow", "Engine.UI.Outline", "Oskrel.Locale.LocalizedText", "Oskrel.Locale.LocalizedImage",
      "Oskrel.LocalizedPrice", "FontBehaviour", "Oskrel.MVVM.Watcher.LocalizedTextWatcher",
      "Oskrel.MVVM.Watcher.LocalizedTextArgsWatcher", "Oskrel.MVVM.Watcher.LocalizedImageWatcher",
      "Oskrel.MVVM.Watcher.LocalizedPriceWatcher", "Fendo.UIFollowTarget", "Fendo.UIFollowTargetWatcher",
      "Fendo.UIFollowCameraWatcher", "Oskrel.ScrollToChild", "Oskrel.TutorialFinger", "Oskrel.LongTouch",
      "Oskrel.DestroySelf", "Oskrel.HideSelf", "Oskrel.ImagePointerEvent", "Oskrel.InvertedToggleEvent",
      "Oskrel.NoDrawGraphic", "Oskrel.OpenUrl", "Oskrel.RefreshCanvas", "ObjectsSwitcher",
      "Engine.UI.ListViewAdapter", "Oskrel.VirtualScrollView", "Oskrel.ChatListView", "Oskrel.GridListView",
      "Fendo.CenterScrollView", "Fendo.CenterScrollViewActionWatcher", "Fendo.CenterScrollViewValueWatcher",
      "RichMesh.RichMeshText", "RichText.RichTextMeshData", "RichTextScroll", "RichText.Links.RichTextLinkController",
      "RichText.Links.LinkUIComponent", "RichText.Links.LinkCollider2D", "RichText.Extend.RichTextDropdown",
      "RichText.Extend.RichTextDropdown.DropdownItem", "Engine.UI.GridLayoutGroup", "ScroolTest", "Ptest",
      "Engine.UI.Dropdown", "Engine.UI.InputField", "TextMesh.MeshInputField", "Oskrel.ChildFinder",
      "Oskrel.PanelAnimPlayer", "Oskrel.MVVM.Watcher.TextValueWatcher", "Oskrel.MVVM.Watcher.NotificationWatcher",
      "Oskrel.MVVM.Watcher.RedPointWatcher", "Oskrel.MVVM.Watcher.NumberDanceWatcher",
      "Oskrel.MVVM.Watcher.PanelStateWatcher", "Oskrel.MVVM.Watcher.GroupWatcher", "Quor.Utils.FPS", "MemoryProfiler",
      "LogGUI",
      // The UI graphics.
      "RawImageGradient", "UIFlowingLight", "UIButton", "ImageBlink", "UISafeAreaRect", "ImageOutline",
      "ClampedContentSizeFitter", "HpSlider",
      // Scene components.
      "MoveAgent", "Quor.CollisionUtils", "LookAtCamera", "CollisionAdjust", "CollisionUpAdjust", "RotationFollow",
      "HangPoint", "HangPointActor", "HangPointBullet", "HangPointFortress", "HangPointGrid", "HangPointGVGCityBar",
      "HangPointGVGLink", "HangPointGVGMap", "HangPointGVGPoint", "HangPointLight", "HangPointMap", "HUDCombatText",
      "HUDLifebar",
      // Renderers drawing with materials, bodies and paths.
      "Engine.MeshRenderer", "Engine.SpriteRenderer", "Engine.TextMesh", "RichMesh.RichMeshSortingOrder",
      "Engine.Rigidbody", "Engine.Rigidbody2D", "BezierPath.BezierPathComponent",
      // Scene effects and the engine parts they stand on.
      "ParticleTargetMove", "SkeletonAnimManager", "Quor.SkeletonAnimPlayer", "TestSkeletonAnim", "ShakeLight",
      "GhostShadow", "GhostItem", "Engine.MeshFilter", "Engine.SkinnedMeshRenderer", "Quor.LineRendererUtil",
      "LineFenceRange", "AnimationRealPlay", "ParticleSystemRealPlay", "TrailClear", "UVscroll", "ParticlePlay",
      "PlayAnimOnStart", "DelayShow", "PlayableDelay", "AttachUICamera", "Engine.EdgeCollider2D",
      "Engine.Playables.PlayableDirector", "Engine.Rendering.CameraPipelineData", "Engine.ParticleSystem",
      "Engine.ParticleSystemRenderer", "Engine.Skeletal.SkeletonAnimation", "Engine.Skeletal.SkeletonGraphic",
      "Engine.Skeletal.SkeletonRenderCopy"
  };
  return kinds;
}
