#pragma once
// SurfaceWorker: one background thread that makes SDL surfaces (a picture
// drawn at a size, a run of text rendered) so that a frame need not wait for
// them. The main thread posts jobs under keys of its choosing and, once a
// frame, takes the finished surfaces back to make textures of them, which
// only it may do. Inline, it has no thread and Post runs the job at once, for
// runs whose frames follow each other without pause (headless scripts), where
// waiting on a thread would make what a frame shows depend on its speed.
//
// Thread safety: Post, TakeFinished, outstanding and the destructor are for
// the owning thread. Jobs run on the worker thread one at a time, in the
// order posted; a job may touch only what it holds and what its poster
// guarantees to outlive the worker. An exception leaving a job counts as
// that job failing (said in the log).
// Not promised: when a job runs (but for Inline). A surface is never handed
// back by the call that posts its job, and a busy worker may take several
// frames.
// Destruction drops the jobs not yet started, waits for the one running and
// frees the surfaces nobody took.
//
// MadeTexture is the owner's record of one job: drawing until its surface is
// taken back, then ready with a texture of it, or failed.

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class SurfaceWorker {
 public:
  struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
  struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
  // Makes a surface, or none when it cannot.
  using Job = std::function<SurfacePtr()>;

  enum class Mode { Background, Inline };

  // What became of a posted job, as its owner keeps it.
  struct MadeTexture {
    enum class State { Drawing, Ready, Failed };
    TexturePtr texture;
    State state = State::Drawing;
    int width = 0;
    int height = 0;

    bool ready() const { return state == State::Ready; }
    // A texture for `renderer` of `surface` (none: the job failed), blended;
    // true when it came out ready. A record no longer drawing (made twice
    // after a drop) is left as it is, and false.
    bool Fill(SDL_Renderer* renderer, SurfacePtr surface);
  };

  explicit SurfaceWorker(Mode mode = Mode::Background);
  SurfaceWorker(const SurfaceWorker&) = delete;
  SurfaceWorker& operator=(const SurfaceWorker&) = delete;
  ~SurfaceWorker();

  void Post(uint64_t key, Job job);
  // Pixels of finished surfaces worth making into textures in one frame: one
  // full-screen picture of a phone, or hundreds of icons or runs of text.
  static constexpr size_t kUploadBytesPerFrame = 4 << 20;

  // Hands finished surfaces to `take(key, SurfacePtr)` in the order they
  // finished (a failed job hands none), until the pixels handed over would
  // pass `budgetBytes`; the first is always handed, so that a surface larger
  // than the budget still gets through. Returns how many were handed.
  template <class Take>
  size_t TakeFinished(size_t budgetBytes, Take&& take) {
    size_t handed = 0;
    Finished done;
    while (PopFinished(budgetBytes, handed == 0, done)) {
      budgetBytes -= std::min(budgetBytes, BytesOf(done.surface.get()));
      take(done.key, std::move(done.surface));
      ++handed;
    }
    return handed;
  }
  // Jobs posted whose surfaces have not been taken back yet.
  size_t outstanding() const;
  Mode mode() const { return mode_; }

 private:
  struct Waiting {
    uint64_t key = 0;
    Job job;
  };
  struct Finished {
    uint64_t key = 0;
    SurfacePtr surface;
  };

  static size_t BytesOf(const SDL_Surface* surface);
  static SurfacePtr RunJob(Job& job);
  // Moves the oldest finished surface into `out` when it fits `budgetBytes`
  // (or `first` is set); false when there is none or it does not fit.
  bool PopFinished(size_t budgetBytes, bool first, Finished& out);
  void Run(std::stop_token stop);

  const Mode mode_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  // Guarded by mutex_.
  std::deque<Waiting> waiting_;
  std::deque<Finished> finished_;
  size_t running_ = 0;
  // Started last (Background only): the thread uses everything above.
  std::jthread thread_;
};

}  // namespace engine
