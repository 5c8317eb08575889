#pragma once
// The record of whether the picture on screen is still the one the game would draw now. Every
// change that alters what is drawn marks it; the present of a frame clears what that frame
// showed. The frame loop draws only while it is marked, so a screen that stands still costs no
// drawing at all.
//
// Marking is cheap and may happen on any thread; drawing and presenting happen on the main thread.
#include <atomic>
#include <cstdint>

namespace ZEP {

class CFrameChanges {
 public:
  // Something drawn has changed: the next frame the loop may draw is drawn.
  void Mark() {
    if (QuietDepth > 0) return;
    Generation.fetch_add(1, std::memory_order_relaxed);
  }
  // Whether a change has come since what the screen shows was drawn.
  bool IsMarked() const {
    return Generation.load(std::memory_order_relaxed) != Shown.load(std::memory_order_relaxed);
  }
  // The draw of a frame begins: it shows the changes marked so far. Changes marked while it is
  // drawn may concern what it has already drawn, so they stay for the next frame.
  void BeginDraw() {
    DrawnGeneration = Generation.load(std::memory_order_relaxed);
    Drawing = true;
  }
  // The frame was presented: what it showed is on screen. A present without BeginDraw shows
  // everything marked so far.
  void Presented() {
    Shown.store(Drawing ? DrawnGeneration : Generation.load(std::memory_order_relaxed), std::memory_order_relaxed);
    Drawing = false;
  }

  // Marks made on this thread while one lives are dropped: for a change made during the draw to
  // something that is drawn after it in the same frame.
  class ShownThisFrame {
   public:
    ShownThisFrame() { ++QuietDepth; }
    ~ShownThisFrame() { --QuietDepth; }
    ShownThisFrame(const ShownThisFrame&) = delete;
    ShownThisFrame& operator=(const ShownThisFrame&) = delete;
  };

 private:
  // Starts one ahead of Shown: nothing has been presented yet.
  std::atomic<uint64_t> Generation{1};
  std::atomic<uint64_t> Shown{0};
  uint64_t DrawnGeneration = 0;
  bool Drawing = false;
  // Defined here, constant-initialised, so that every use reads the thread's storage directly.
  // Defined in a source file, every use elsewhere went through the compiler's thread-local
  // wrapper: a test for an initialisation function at each Mark, and in the sanitized build a
  // null check on the address that misfired (it branched on flags that the linker, rewriting the
  // address's add as a lea, no longer set).
  static inline thread_local int QuietDepth = 0;
};

// Marks the application's record (nothing before there is an application).
void MarkFrameChanged();

}  // namespace ZEP
