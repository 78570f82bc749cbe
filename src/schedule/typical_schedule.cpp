#include "schedule/typical_schedule.h"

namespace orv {

void TypicalSchedule() {}

}  // namespace orv
