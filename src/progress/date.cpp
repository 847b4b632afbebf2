/*
 * Counts days from 1 January: 1 March is 60, or 61 in leap years.
 */
#include "progress/date.h"

int Date::dayOfYear() const {
  static const int daysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  if (month < 1 || month > 12 || day < 1) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return daysBefore[month - 1] + day + (leap && month > 2 ? 1 : 0);
}
