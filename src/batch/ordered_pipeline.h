// Many items worked on by several threads, with the results written in the order the
// items came: one thread reads batches of items, `jobs` threads work on them, and the
// calling thread writes them, batch after batch, in the order read. A ring of `depth`
// batches is all there is, so memory stays the same however long the input, and the
// first results are written while later items are still being read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {

// How a read ended: the batch is full; the input has nothing more at the moment (the
// results so far are flushed while it waits); the input has ended (this batch is the
// last, and may be empty).
enum class Fill { Full, Short, Last };

template <typename Batch>
struct OrderedStages {
  std::function<Fill(Batch&)> read;
  std::function<void(Batch&)> work;
  std::function<bool(Batch&)> write;  // false stops the run (the output failed)
  std::function<void()> flush;        // the writer is about to wait for a batch
};

namespace detail {

template <typename Batch>
class OrderedRun {
 public:
  OrderedRun(const OrderedStages<Batch>& stages, std::size_t depth)
      : stages_(stages), slots_(depth < 2 ? 2 : depth) {}

  void Run(int jobs) {
    std::vector<std::thread> threads;
    threads.emplace_back([this] { ReadAll(); });
    for (int i = 0; i < jobs; ++i) threads.emplace_back([this] { Work(); });
    WriteAll();
    for (std::thread& t : threads) t.join();
  }

 private:
  enum class State { Free, Filled, Working, Done };
  struct Slot {
    Batch batch;
    State state = State::Free;
    bool last = false;
  };
  static constexpr std::size_t NoEnd = static_cast<std::size_t>(-1);

  Slot& SlotOf(std::size_t seq) { return slots_[seq % slots_.size()]; }

  void ReadAll() {
    for (std::size_t seq = 0;; ++seq) {
      Slot& slot = SlotOf(seq);
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stop_ || slot.state == State::Free; });
        if (stop_) return;
      }
      const bool last = stages_.read(slot.batch) == Fill::Last;
      {
        std::lock_guard lock(mutex_);
        slot.state = State::Filled;
        slot.last = last;
        if (last) end_ = seq + 1;
      }
      changed_.notify_all();
      if (last) return;
    }
  }

  void Work() {
    for (;;) {
      Slot* slot = nullptr;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [&] { return stop_ || next_ >= end_ || SlotOf(next_).state == State::Filled; });
        if (stop_ || next_ >= end_) return;
        slot = &SlotOf(next_++);
        slot->state = State::Working;
      }
      stages_.work(slot->batch);
      {
        std::lock_guard lock(mutex_);
        slot->state = State::Done;
      }
      changed_.notify_all();
    }
  }

  void WriteAll() {
    for (std::size_t seq = 0;; ++seq) {
      Slot& slot = SlotOf(seq);
      std::unique_lock lock(mutex_);
      if (slot.state != State::Done) {
        lock.unlock();
        stages_.flush();
        lock.lock();
        changed_.wait(lock, [&] { return slot.state == State::Done; });
      }
      lock.unlock();
      const bool written = stages_.write(slot.batch);
      lock.lock();
      slot.state = State::Free;
      if (!written) stop_ = true;
      const bool done = slot.last || !written;
      lock.unlock();
      changed_.notify_all();
      if (done) return;
    }
  }

  const OrderedStages<Batch>& stages_;
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t next_ = 0;     // the batch the next free worker takes
  std::size_t end_ = NoEnd;  // the number of batches, once the last is read
  bool stop_ = false;
};

}  // namespace detail

// Runs the stages over the whole input. With one job (or none) everything happens on the
// calling thread, batch after batch.
template <typename Batch>
void RunOrdered(int jobs, std::size_t depth, const OrderedStages<Batch>& stages) {
  if (jobs <= 1) {
    Batch batch;
    for (;;) {
      const Fill fill = stages.read(batch);
      stages.work(batch);
      if (!stages.write(batch)) return;
      if (fill != Fill::Full) stages.flush();
      if (fill == Fill::Last) return;
    }
  }
  detail::OrderedRun<Batch>(stages, depth).Run(jobs);
}

}  // namespace orv
