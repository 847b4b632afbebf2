#include "progress/date.h"

#include "engine/engine.h"

CalendarDate Date::dateTimeToday() {
  return Engine::exists() ? Engine::current().device().today : Device::fixedDate;
}

Date Date::today() {
  CalendarDate local = dateTimeToday();
  return {local.day, local.month, local.year};
}
