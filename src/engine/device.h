#pragma once
// What the game knows of the machine it runs on: the data folder, the screen, the system language, the local
// date, the frame rate it asks for. The platform fills it in; a headless run gets desktop defaults and never the
// machine's date or language (the fixed ones below, unless the command line gives others).
#include <optional>
#include <string>

#include "engine/math.h"

struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;

  // "2026-03-01"
  std::string iso() const;
  // A real day of the Gregorian calendar (years 1 to 9999).
  bool isValid() const;
  // Reads "YYYY-MM-DD"; none for anything else or a day that does not exist.
  static std::optional<CalendarDate> parse(const std::string& text);
};

enum class ScreenOrientation { autoRotation, portrait, landscape };

class Device {
 public:
  static constexpr int fixedLanguage = 10;  // English: the system language of a headless run
  static constexpr CalendarDate fixedDate{2000, 1, 1};  // the local date of a headless run

  std::string dataFolder;  // where the save file lives; created when written to
  int systemLanguage = fixedLanguage;  // language code of the system
  CalendarDate today = fixedDate;
  int screenWidth = 1280;   // pixels
  int screenHeight = 720;
  float dpi = 96;
  int displayRefreshRate = 60;     // frames per second the display shows at most
  Rect safeArea{0, 0, 1280, 720};  // pixels, origin bottom-left
  int targetFrameRate = 60;        // frames per second the game asks for
  bool neverSleep = false;
  ScreenOrientation orientationLock = ScreenOrientation::autoRotation;
  bool sentToBackground = false;   // the game asked to go to the background (headless: only recorded)

  bool isPortrait() const { return screenHeight > screenWidth; }
  void setScreenSize(int width, int height);

  // The language code for a locale name such as "de_DE.UTF-8" or "zh-Hans"; 42 (unknown) when none matches.
  static int languageCodeForLocale(const std::string& locale);
  // The locale of the process environment (LC_ALL, LC_MESSAGES, LANG); empty for none or "C".
  static std::string processLocale();
  // The user's data folder for the game.
  static std::string defaultDataFolder();
  // The machine's calendar today. Only a windowed platform asks it.
  static CalendarDate localDate();
};
