/*
 * Passes jobs through two queues under one mutex: Post fills waiting_, Run moves one job at a time
 * from there to finished_, and PopFinished empties that on the owner's side. The mutex is released
 * while a job runs, so the owner can post and take meanwhile. Inline mode skips waiting_ and the
 * thread.
 */
#include "engine/SurfaceWorker.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {

SurfaceWorker::SurfaceWorker(Mode mode) : mode_(mode) {
  if (mode_ == Mode::Background)
    thread_ = std::jthread([this](std::stop_token stop) { Run(stop); });
}

SurfaceWorker::~SurfaceWorker() {
  {
    // Cleared before the stop request: the wait in Run still returns true after a stop while jobs
    // are queued, so the thread would run them all before the join ended.
    std::lock_guard lock(mutex_);
    waiting_.clear();
  }
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
}

void SurfaceWorker::Post(uint64_t key, Job job) {
  if (mode_ == Mode::Inline) {
    SurfacePtr surface = RunJob(job);
    std::lock_guard lock(mutex_);
    finished_.push_back({key, std::move(surface)});
    return;
  }
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({key, std::move(job)});
  }
  wake_.notify_one();
}

bool SurfaceWorker::MadeTexture::Fill(SDL_Renderer* renderer, SurfacePtr surface) {
  if (state != State::Drawing) return false;
  if (surface) texture.reset(SDL_CreateTextureFromSurface(renderer, surface.get()));
  if (!texture) {
    state = State::Failed;
    return false;
  }
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  width = surface->w;
  height = surface->h;
  state = State::Ready;
  return true;
}

size_t SurfaceWorker::outstanding() const {
  std::lock_guard lock(mutex_);
  return waiting_.size() + running_ + finished_.size();
}

size_t SurfaceWorker::BytesOf(const SDL_Surface* surface) {
  return surface == nullptr ? 0 : static_cast<size_t>(surface->pitch) * surface->h;
}

bool SurfaceWorker::PopFinished(size_t budgetBytes, bool first, Finished& out) {
  std::lock_guard lock(mutex_);
  if (finished_.empty()) return false;
  // With 100 bytes left and surfaces of 40, 40 and 400 queued, two pass and the third stays for a
  // later call. A failed job counts 0 bytes and fits even an empty budget.
  if (!first && BytesOf(finished_.front().surface.get()) > budgetBytes) return false;
  out = std::move(finished_.front());
  finished_.pop_front();
  return true;
}

SurfaceWorker::SurfacePtr SurfaceWorker::RunJob(Job& job) {
  try {
    return job();
  } catch (const std::exception& e) {
    Log::Error(std::string("surface job failed: ") + e.what());
    return nullptr;
  }
}

void SurfaceWorker::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (true) {
    if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    // Counted under the same lock as the pop, so outstanding() does not miss a job that is between
    // the queues.
    ++running_;
    lock.unlock();
    SurfacePtr surface = RunJob(next.job);
    next.job = nullptr;  // what it captured is freed before it counts as done
    lock.lock();
    --running_;
    finished_.push_back({next.key, std::move(surface)});
  }
}

}  // namespace engine
