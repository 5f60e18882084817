#pragma once
// Late binding of sprite atlases. An asset may name atlases by tag without
// carrying them; when such an asset is loaded while a tag is unbound, every
// subscriber is asked for the atlas through atlas-requested(tag, callback).
// The callback binds the tag to the atlas it is given; it may be called
// after the handler returned, more than once, or with none (the tag stays
// unbound and is asked for again when the next such asset comes in).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/SpriteAtlas.h"

namespace platform {

class SpriteAtlasManager {
 public:
  using Callback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
  using Handler = std::function<void(const std::string& tag, Callback callback)>;

  static int SubscribeAtlasRequested(Handler handler);
  static void UnsubscribeAtlasRequested(int id);
  static int SubscriberCount();

  // Raises the request for every unbound tag the asset names.
  static void RequestLateAtlases(const Asset& asset);
  // Raises the request for the tag unless it is bound to a live atlas.
  static void Request(const std::string& tag);

  // The atlas bound to the tag; null when unbound or its atlas is gone.
  static std::shared_ptr<SpriteAtlas> Bound(const std::string& tag);

  // Test view: every request and every callback in order.
  struct Event {
    std::string tag;
    bool request;  // false: a callback
    bool withAtlas;
  };
  static const std::vector<Event>& Events();
  static int Requests(const std::string& tag);
  // Forgets subscribers, bindings and events.
  static void ResetForTests();

 private:
  struct State;
  static State& state();
};

}  // namespace platform
