// The game's multicast event: the drag tools raise parameterless ones, the sprite button passes
// itself. Nothing in the game subscribes, but scripts and tests may.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace frame {

// Raising calls the subscribers present when it starts, in subscription order; subscribing or
// unsubscribing from inside a handler is safe (it takes effect from the next raise).
template <class... Args>
class Event {
 public:
  using Token = uint64_t;
  using Handler = std::function<void(Args...)>;

  Token Subscribe(Handler handler) {
    const Token t = next_++;
    handlers_.emplace_back(t, std::move(handler));
    return t;
  }
  void Unsubscribe(Token token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
  }
  void Raise(Args... args) const {
    if (handlers_.empty()) return;
    const auto snapshot = handlers_;
    for (const auto& h : snapshot)
      if (h.second) h.second(args...);
  }
  size_t SubscriberCount() const { return handlers_.size(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token next_ = 1;
};

}  // namespace frame
