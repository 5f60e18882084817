#pragma once
// An allocator for objects that are made and dropped by the hundred at once
// (the assets taken out of a bundle, dropped when it unloads). The heap keeps
// only a few freed blocks of a size at hand; past them, every free merges
// neighbours and every allocation sorts bins. Here freed blocks of one size
// wait on a list of the thread that frees them, up to kKeep, for the next
// allocation of that size. A thread's list goes back to the heap when the
// thread ends; a block freed after that goes straight to the heap.

#include <cstddef>
#include <cstdint>
#include <new>

namespace platform {

namespace detail {

struct FreeBlock {
  FreeBlock* next;
};

template <std::size_t Size>
class SizedBlockPool {
 public:
  static constexpr std::uint32_t kKeep = 2048;

  static void* Take() {
    List& l = list_;
    if (FreeBlock* b = l.head) {
      l.head = b->next;
      --l.count;
      return b;
    }
    return ::operator new(Size);
  }

  static void Give(void* p) {
    List& l = list_;
    if (l.closed || l.count >= kKeep) {
      ::operator delete(p);
      return;
    }
    if (!l.registered) {
      l.registered = true;
      static thread_local Closer closer;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = l.head;
    l.head = b;
    ++l.count;
  }

  // Blocks waiting on this thread's list.
  static std::uint32_t Held() { return list_.count; }

 private:
  // Trivially destructible, so it stays usable while other thread-local
  // objects are destroyed after the closer.
  struct List {
    FreeBlock* head;
    std::uint32_t count;
    bool registered;
    bool closed;
  };
  struct Closer {
    ~Closer() {
      List& l = list_;
      l.closed = true;
      while (FreeBlock* b = l.head) {
        l.head = b->next;
        ::operator delete(b);
      }
      l.count = 0;
    }
  };
  static inline thread_local List list_{};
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
