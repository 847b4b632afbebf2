// The machine's calendar and language reach the game only through a windowed platform: a headless engine
// never asks them, and the command line's date and language beat both.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Stands in for a machine whose date and language differ from the fixed ones, and counts how often
// it is asked. Both callbacks hold the caller's counter by reference, so the counter must outlive
// the platform.
class MachinePlatform : public Platform {
 public:
  MachinePlatform(bool headless, int& asked) : headless_(headless) {
    machine.localDate = [&asked] {
      ++asked;
      return CalendarDate{2031, 7, 14};
    };
    machine.locale = [&asked] {
      ++asked;
      return std::string("ja_JP.UTF-8");
    };
  }
  bool isHeadless() const override { return headless_; }

 private:
  bool headless_;
};

struct Case {
  bool headless;
  std::optional<CalendarDate> date;
  std::optional<std::string> language;
  CalendarDate today;
  int systemLanguage;
  // Two stands for one question about the date and one about the language.
  int machineAsked;
};

TEST(MachineSourcesTest, OnlyAWindowAsksTheMachineAndTheCommandLineBeatsIt) {
  const Case cases[] = {
      {true, {}, {}, Device::fixedDate, Device::fixedLanguage, 0},
      {true, CalendarDate{2026, 3, 1}, "de", {2026, 3, 1}, 15, 0},
      {false, {}, {}, {2031, 7, 14}, 22, 2},
      {false, CalendarDate{2026, 3, 1}, "zh-Hant", {2026, 3, 1}, 41, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.headless ? "headless" : "windowed") + (c.date ? " with a date" : ""));
    int asked = 0;
    EngineOptions options;
    options.date = c.date;
    options.language = c.language;
    // Created before the engine, because the line looked for below is written while the engine is
    // being constructed.
    LogCapture log;
    Engine engine(options, std::make_unique<MachinePlatform>(c.headless, asked));
    // With a window the machine is asked twice even when the options give both values; the options
    // then override the answers. Headless, the count stays 0 with or without options.
    EXPECT_EQ(asked, c.machineAsked);
    EXPECT_EQ(engine.device().today, c.today);
    EXPECT_EQ(engine.device().systemLanguage, c.systemLanguage);
    bool named = log.contains("Local date " + c.today.iso() + ", system language " + std::to_string(c.systemLanguage));
    // The log names date and language as soon as either differs from the fixed pair. The plain
    // headless case is therefore the one that must stay silent.
    EXPECT_EQ(named, !(c.today == Device::fixedDate && c.systemLanguage == Device::fixedLanguage));
  }
}

TEST(MachineSourcesTest, ADateIsReadOnlyAsADayThatExists) {
  EXPECT_EQ(CalendarDate::parse("2024-02-29"), (CalendarDate{2024, 2, 29}));
  // 2024 is a leap year and 2026 is not; 1900 is not one either, since full centuries need to
  // divide by 400. The rest break the ranges or the strict form of four, two and two digits with
  // dashes and nothing behind.
  for (const char* text : {"2026-02-29", "1900-02-29", "2026-13-01", "2026-04-31", "2026-00-10", "26-03-01",
                           "2026/03/01", "2026-3-1", "0000-01-01", "2026-03-01x"})
    EXPECT_FALSE(CalendarDate::parse(text)) << text;
  EXPECT_EQ((CalendarDate{987, 6, 5}).iso(), "0987-06-05");
}

}  // namespace
