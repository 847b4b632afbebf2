#pragma once
// What the game knows of the machine it runs on: the data folder, the screen, the system language, the local
// date, the frame rate it asks for. The platform fills it in; a headless run gets desktop defaults.
#include <string>

#include "engine/math.h"

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};

enum class ScreenOrientation { autoRotation, portrait, landscape };

class Device {
 public:
  std::string dataFolder;  // where the save file lives; created when written to
  int systemLanguage = 10;  // language code of the system, English by default
  CalendarDate today;
  int screenWidth = 1280;   // pixels
  int screenHeight = 720;
  float dpi = 96;
  Rect safeArea{0, 0, 1280, 720};  // pixels, origin bottom-left
  int targetFrameRate = 60;        // frames per second the game asks for
  bool neverSleep = false;
  ScreenOrientation orientationLock = ScreenOrientation::autoRotation;
  bool sentToBackground = false;   // the game asked to go to the background (headless: only recorded)

  bool isPortrait() const { return screenHeight > screenWidth; }
  void setScreenSize(int width, int height);

  // The language code for a locale name such as "de_DE.UTF-8" or "zh-Hans"; 42 (unknown) when none matches.
  static int languageCodeForLocale(const std::string& locale);
  // The language of the process locale (LC_ALL, LC_MESSAGES, LANG).
  static int processLanguage();
  // The user's data folder for the game.
  static std::string defaultDataFolder();
  static CalendarDate localDate();
};
