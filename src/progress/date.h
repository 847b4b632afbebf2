#pragma once
// A local calendar date (day 1-31, month 1-12, year); 0/0/0 is a date that was never set.
#include <cstddef>
#include <functional>

#include "engine/device.h"

struct Date {
  int day = 0;
  int month = 0;
  int year = 0;

  // Today's local date, from the engine's device (the fixed headless date when no engine runs).
  static Date today();
  // Today as the device's calendar value (the time of day does not exist in it).
  static CalendarDate dateTimeToday();
  bool isToday() const { return *this == today(); }
  // 1 for the first of January, up to 366 on the last day of a leap year; 0 for a date that was never set.
  int dayOfYear() const;
  bool operator==(const Date& other) const = default;
  int hashCode() const { return day + 32 * month + 416 * year; }
};

template <>
struct std::hash<Date> {
  size_t operator()(const Date& date) const { return static_cast<size_t>(date.hashCode()); }
};
