// The clocks the screens and reports read: the system's, whose date SOURCE_DATE_EPOCH
// fixes when it holds a count of seconds, and the headless backend's virtual one, which
// is the test's own and keeps its date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "kit/console.h"
#include "kit/headless_backend.h"

namespace orv::kit {
namespace {

TEST(Clock, SourceDateEpochFixesTheSystemDate) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  struct Case {
    const char* epoch;
    int year, month, day;  // 0: today's local date
  } cases[] = {
      {"0", 1970, 1, 1}, {"1735689599", 2024, 12, 31},  // the last second of a day, in UTC
      {"", 0, 0, 0},                                    // not a count of seconds: the clock's date
      {"12ab", 0, 0, 0}, {"-5", 0, 0, 0},
  };
  for (const Case& c : cases) {
    ::setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    ClockTime t = SystemNow();
    EXPECT_EQ(t.year, c.year != 0 ? c.year : local.tm_year + 1900) << c.epoch;
    EXPECT_EQ(t.month, c.month != 0 ? c.month : local.tm_mon + 1) << c.epoch;
    EXPECT_EQ(t.day, c.day != 0 ? c.day : local.tm_mday) << c.epoch;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(Clock, TheHeadlessClockKeepsItsDate) {
  HeadlessBackend backend;
  backend.SetClock({1989, 3, 21, 13, 5, 0});
  UseBackend(&backend);
  ::setenv("SOURCE_DATE_EPOCH", "0", 1);
  ClockTime t = Now();
  ::unsetenv("SOURCE_DATE_EPOCH");
  UseBackend(nullptr);
  EXPECT_EQ(t.year, 1989);
  EXPECT_EQ(t.day, 21);
  EXPECT_EQ(t.hour, 13);
}

}  // namespace
}  // namespace orv::kit
