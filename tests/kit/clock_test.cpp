// The clock the screens and reports read: the backend's time of day, with the date fixed
// by SOURCE_DATE_EPOCH when that holds a count of seconds.
#include <gtest/gtest.h>

#include <cstdlib>

#include "kit/console.h"
#include "kit/headless_backend.h"

namespace orv::kit {
namespace {

TEST(Clock, SourceDateEpochFixesTheDateAndKeepsTheTimeOfDay) {
  HeadlessBackend backend;
  backend.SetClock({1989, 3, 21, 13, 5, 0});
  UseBackend(&backend);
  struct Case {
    const char* epoch;
    int year, month, day;
  } cases[] = {
      {"0", 1970, 1, 1},     {"1735689599", 2024, 12, 31},  // the last second of a day, in UTC
      {"", 1989, 3, 21},                                    // not set to a number: the clock's date
      {"12ab", 1989, 3, 21}, {"-5", 1989, 3, 21},
  };
  for (const Case& c : cases) {
    ::setenv("SOURCE_DATE_EPOCH", c.epoch, 1);
    ClockTime now = Now();
    EXPECT_EQ(now.year, c.year) << c.epoch;
    EXPECT_EQ(now.month, c.month) << c.epoch;
    EXPECT_EQ(now.day, c.day) << c.epoch;
    EXPECT_EQ(now.hour, 13) << c.epoch;
    EXPECT_EQ(now.minute, 5) << c.epoch;
  }
  ::unsetenv("SOURCE_DATE_EPOCH");
  UseBackend(nullptr);
}

}  // namespace
}  // namespace orv::kit
