#pragma once
// A local calendar date (day 1-31, month 1-12, year); 0/0/0 is a date that was never set.
#include <cstddef>
#include <functional>

#include "engine/device.h"

struct Date {
  int day = 0;
  int month = 0;
  int year = 0;

  // Today's local date as the device knows it (the save game asks its own device: SaveGame::today()).
  static Date today(const Device& device) { return of(device.today); }
  static Date of(CalendarDate date) { return {date.day, date.month, date.year}; }
  // 1 for the first of January, up to 366 on the last day of a leap year; 0 for a date that was never set.
  int dayOfYear() const;
  bool operator==(const Date& other) const = default;
  int hashCode() const { return day + 32 * month + 416 * year; }
};

template <>
struct std::hash<Date> {
  size_t operator()(const Date& date) const { return static_cast<size_t>(date.hashCode()); }
};
