#pragma once
// A main-thread event: handlers are called in subscription order from a
// snapshot, so a handler may unsubscribe, subscribe or even destroy the owner
// while the event is being raised.

#include <functional>
#include <utility>
#include <vector>

namespace Oskrel {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Add(Handler handler) {
    Token t = ++lastToken_;
    handlers_.emplace_back(t, std::move(handler));
    return t;
  }
  void Remove(Token token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

  // Touches no member after the first call, so the owner may die inside it.
  void Raise(Args... args) const {
    auto snapshot = handlers_;
    for (auto& entry : snapshot) entry.second(args...);
  }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token lastToken_ = 0;
};

}  // namespace Oskrel
