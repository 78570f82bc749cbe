#include "batch/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orv {
namespace {

struct Numbers {
  std::vector<int> in, out;
};

// Batches of `size` numbers from 0 up to `count`; the work squares them, and takes longer
// for some batches, so that later batches finish first.
struct Squares {
  Squares(int count, int size) : count(count), size(size) {}
  int count, size;
  int next = 0;
  std::vector<int> written;
  std::atomic<int> inFlight{0}, mostInFlight{0};

  OrderedStages<Numbers> Stages() {
    OrderedStages<Numbers> s;
    s.read = [this](Numbers& b) {
      b.in.clear();
      while (next < count && static_cast<int>(b.in.size()) < size) b.in.push_back(next++);
      const int now = ++inFlight;
      int most = mostInFlight;
      while (now > most && !mostInFlight.compare_exchange_weak(most, now)) {
      }
      return next == count ? Fill::Last : Fill::Full;
    };
    s.work = [](Numbers& b) {
      if (!b.in.empty() && b.in[0] % 3 == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      b.out.clear();
      for (int v : b.in) b.out.push_back(v * v);
    };
    s.write = [this](Numbers& b) {
      written.insert(written.end(), b.out.begin(), b.out.end());
      --inFlight;
      return true;
    };
    s.flush = [] {};
    return s;
  }
};

std::vector<int> SquaresUpTo(int count) {
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(i * i);
  return v;
}

TEST(OrderedPipeline, ResultsComeInInputOrderWithAtMostDepthBatchesHeld) {
  for (int jobs : {1, 2, 8}) {
    Squares run(1000, 7);
    const OrderedStages<Numbers> stages = run.Stages();
    RunOrdered(jobs, 6, stages);
    EXPECT_EQ(run.written, SquaresUpTo(1000)) << jobs << " jobs";
    EXPECT_LE(run.mostInFlight, 6) << jobs << " jobs";
  }
}

TEST(OrderedPipeline, AnEmptyInputIsOneEmptyLastBatch) {
  Squares run(0, 5);
  const OrderedStages<Numbers> stages = run.Stages();
  RunOrdered(4, 4, stages);
  EXPECT_TRUE(run.written.empty());
}

// The reader waits for the results so far to be flushed before it ends the input: a run
// that held results back until the input ended would never get there.
TEST(OrderedPipeline, FlushesWhatIsWrittenWhileTheInputWaits) {
  for (int jobs : {1, 4}) {
    std::mutex m;
    std::condition_variable cv;
    bool flushed = false, waitedInVain = false;
    int batches = 0, written = 0;
    OrderedStages<Numbers> s;
    s.read = [&](Numbers& b) {
      b.in = {batches};
      if (++batches == 3) {
        std::unique_lock lock(m);
        waitedInVain = !cv.wait_for(lock, std::chrono::seconds(20), [&] { return flushed; });
        return Fill::Last;
      }
      return Fill::Short;  // as input that has nothing more for the moment
    };
    s.work = [](Numbers& b) { b.out = b.in; };
    s.write = [&](Numbers&) {
      ++written;
      return true;
    };
    s.flush = [&] {
      std::lock_guard lock(m);
      flushed = flushed || written > 0;
      cv.notify_all();
    };
    RunOrdered(jobs, 4, s);
    EXPECT_FALSE(waitedInVain) << jobs << " jobs";
    EXPECT_EQ(written, 3) << jobs << " jobs";
  }
}

TEST(OrderedPipeline, AFailedWriteStopsTheRun) {
  for (int jobs : {1, 4}) {
    int read = 0, writes = 0;
    OrderedStages<Numbers> s;
    s.read = [&](Numbers&) { return ++read < 1000000 ? Fill::Full : Fill::Last; };
    s.work = [](Numbers&) {};
    s.write = [&](Numbers&) { return ++writes < 3; };
    s.flush = [] {};
    RunOrdered(jobs, 4, s);
    EXPECT_EQ(writes, 3) << jobs << " jobs";
    EXPECT_LE(read, 3 + 4) << jobs << " jobs";
  }
}

}  // namespace
}  // namespace orv
