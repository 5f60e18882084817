#pragma once
// For objects that are made and dropped by the hundred at once (the assets
// taken out of a bundle, dropped when it unloads). The heap keeps only a few
// freed blocks of a size at hand; past them, every free merges neighbours
// and every allocation sorts bins. Here what is freed waits on a list of the
// thread that frees it, up to a limit, for the next allocation.

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

// A thread's list of spare nodes, linked through their Next member. Up to
// Keep wait; Give refuses more, and refuses everything once the thread's
// objects are being destroyed, after its list was handed to Drop. The list
// itself is trivially destructible, so it stays usable meanwhile.
template <class Node, Node* Node::*Next, std::uint32_t Keep, void (*Drop)(Node*)>
class ThreadSpares {
 public:
  static constexpr std::uint32_t kKeep = Keep;

  // A spare node, or null.
  static Node* Take() {
    List& l = list_;
    Node* n = l.head;
    if (n) {
      l.head = n->*Next;
      n->*Next = nullptr;
      --l.count;
    }
    return n;
  }

  // False when the caller must drop the node itself.
  static bool Give(Node* n) {
    List& l = list_;
    if (l.closed || l.count >= Keep) return false;
    if (!l.registered) {
      l.registered = true;
      static thread_local Closer closer;
    }
    n->*Next = l.head;
    l.head = n;
    ++l.count;
    return true;
  }

  // Nodes waiting on this thread's list.
  static std::uint32_t Held() { return list_.count; }

 private:
  struct List {
    Node* head;
    std::uint32_t count;
    bool registered;
    bool closed;
  };
  struct Closer {
    ~Closer() {
      List& l = list_;
      l.closed = true;
      while (Node* n = l.head) {
        l.head = n->*Next;
        Drop(n);
      }
      l.count = 0;
    }
  };
  static inline thread_local List list_{};
};

namespace detail {

// Raw blocks of one size; Node is a type of its own for each size, so each
// size has its own list.
template <std::size_t Size>
class SizedBlockPool {
  struct Node {
    Node* next;
  };
  static void DeleteNode(Node* n) { ::operator delete(n); }

 public:
  static constexpr std::uint32_t kKeep = 2048;
  using Spares = ThreadSpares<Node, &Node::next, kKeep, &SizedBlockPool::DeleteNode>;

  static void* Take() {
    if (void* b = Spares::Take()) return b;
    return ::operator new(Size);
  }
  static void Give(void* p) {
    if (!Spares::Give(static_cast<Node*>(p))) ::operator delete(p);
  }
  static std::uint32_t Held() { return Spares::Held(); }
};

constexpr std::size_t BlockSize(std::size_t n) { return (n + 15) / 16 * 16; }

}  // namespace detail

// For std::allocate_shared: single objects come from the pool of their size
// (rounded up to 16), anything else from the heap.
template <class T>
struct BlockAllocator {
  using value_type = T;
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  using Pool = detail::SizedBlockPool<detail::BlockSize(sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T))>;

  BlockAllocator() = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    return static_cast<T*>(n == 1 ? Pool::Take() : ::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1) Pool::Give(p);
    else ::operator delete(p);
  }
  template <class U>
  bool operator==(const BlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform
