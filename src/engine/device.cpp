/*
 * Checks and converts calendar dates, and reads the locale, data folder and date from the process
 * and the system. Except for setScreenSize, the Device functions here are static and change no
 * Device: the caller stores what they return. A name from processLocale can go straight to
 * languageCodeForLocale.
 */
#include "engine/device.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

std::string CalendarDate::iso() const {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

bool CalendarDate::isValid() const {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // So 2024 and 2000 are leap years and 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<CalendarDate> CalendarDate::parse(const std::string& text) {
  // Length, dashes and digits are all checked before any conversion, so stoi below always gets
  // plain digits and cannot throw.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  if (!date.isValid()) return std::nullopt;
  return date;
}

void Device::setScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
  // Any smaller safe area is lost here and has to be set again after a change of size.
  safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

int Device::languageCodeForLocale(const std::string& locale) {
  std::string lower;
  for (char c : locale) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // One separator lets "zh-TW" and "zh_TW" meet the same tests.
  for (char& c : lower)
    if (c == '-') c = '_';
  // "de_DE.UTF-8" is by now "de_de.utf-8" and is cut to "de"; a name without a separator is kept
  // whole.
  std::string language = lower.substr(0, lower.find_first_of("_.@"));
  if (language == "zh") {
    // Chinese is split by script or region: "zh_TW" gives 41, "zh-Hans" 40 and a bare "zh" 6.
    if (lower.find("hant") != std::string::npos || lower.find("_tw") != std::string::npos ||
        lower.find("_hk") != std::string::npos || lower.find("_mo") != std::string::npos)
      return 41;
    if (lower.find("hans") != std::string::npos || lower.find("_cn") != std::string::npos ||
        lower.find("_sg") != std::string::npos)
      return 40;
    return 6;
  }
  static const std::pair<const char*, int> codes[] = {
      {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},  {"bg", 4},  {"ca", 5},  {"cs", 7},  {"da", 8},
      {"nl", 9},  {"en", 10}, {"et", 11}, {"fo", 12}, {"fi", 13}, {"fr", 14}, {"de", 15}, {"el", 16},
      {"he", 17}, {"iw", 17}, {"hu", 18}, {"is", 19}, {"id", 20}, {"in", 20}, {"it", 21}, {"ja", 22},
      {"ko", 23}, {"lv", 24}, {"lt", 25}, {"no", 26}, {"nb", 26}, {"nn", 26}, {"pl", 27}, {"pt", 28},
      {"ro", 29}, {"ru", 30}, {"sh", 31}, {"sr", 31}, {"hr", 31}, {"bs", 31}, {"sk", 32}, {"sl", 33},
      {"es", 34}, {"sv", 35}, {"th", 36}, {"tr", 37}, {"uk", 38}, {"vi", 39}};
  // The whole language part must match, so "fil" is not taken for "fi" and ends as 42.
  for (const auto& [name, code] : codes)
    if (language == name) return code;
  return 42;
}

std::string Device::processLocale() {
  // The order is the precedence: LC_ALL overrides the others and LANG is the last resort. A
  // variable set to nothing counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    std::string locale = value;
    // "C", "C.UTF-8" and "POSIX" name no language: the next variable may.
    if (locale == "POSIX" || locale == "C" || locale.rfind("C.", 0) == 0) continue;
    return locale;
  }
  return "";
}

std::string Device::defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/skylanes";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/skylanes";
  // A relative path, so without either variable the data lands under the working folder.
  return "skylanes-data";
}

CalendarDate Device::localDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 126, 2, 1 becomes 2026-03-01.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
