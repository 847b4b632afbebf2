/*
 * Turns the argument list into an Options value in one pass from left to right. parseOptions
 * fetches an option's value through a small lambda that moves the index on, and whole numbers go
 * through parseWhole, which checks their range. Once a bare word has started a subcommand, later
 * arguments are collected for it unread, apart from --content. Bad input ends the pass with a
 * UsageError, and an option given twice keeps its last value.
 */
#include "app/options.h"

#include <cmath>

#include "engine/replay.h"

namespace {
long long parseWhole(const std::string& option, const std::string& value, long long min, long long max) {
  try {
    size_t used = 0;
    long long v = std::stoll(value, &used);
    // stoll stops at the first character it cannot use, so "12x" gives 12 with `used` 2 of 3 and
    // is refused. Text with no number, or one too large for long long, throws a logic_error and
    // ends in the same message below.
    if (used == value.size() && v >= min && v <= max) return v;
  } catch (const std::logic_error&) {
  }
  throw UsageError(option + " expects a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                   ", got '" + value + "'");
}
}  // namespace

// parseOptions does not read this text, so a new option or a changed range has to be entered in
// both places.
const char* usageText() {
  return "usage: skylanes [options]\n"
         "       skylanes save dump FILE | save check FILE\n"
         "       skylanes content check | content list\n"
         "       skylanes edit SCRIPT    (a level built or changed by the editor's actions in SCRIPT)\n"
         "       skylanes solve LEVEL [--out FILE] [--budget SECONDS] [--seed N] | solve --report\n"
         "options:\n"
         "  --headless          no window and no audio device\n"
         "  --scene NAME        open that scene\n"
         "  --level ID          open that level\n"
         "  --frames N          stop after N frames\n"
         "  --frame-times N     say on stderr how long each of the first N frames took\n"
         "  --fixed-dt S        seconds a frame, 0.001 to 0.1 (default 1/60 headless)\n"
         "  --seed N            seed of the random source\n"
         "  --data-dir DIR      folder of the save file\n"
         "  --replay FILE       play scripted touches (its '# level' or '# scene' line opens that level or scene)\n"
         "  --record FILE       write this run's touches as a replay\n"
         "  --resolution WxH    window or screen size in pixels\n"
         "  --screenshot FILE   write the last frame as a PNG\n"
         "  --language LOCALE   act as if the system language were LOCALE (de, ja, zh_CN, ...)\n"
         "  --date YYYY-MM-DD   act as if today were that date\n"
         "  --content DIR       use the content folder DIR (also for the subcommands)\n"
         "A headless run acts on English and 2000-01-01 unless told otherwise; a window on the machine's.\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // `a` stays bound to the option's own element when this moves `i` on, so messages still name
    // the option. The next argument is taken even if it starts with a dash.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw UsageError(a + " expects a value");
      return args[++i];
    };
    if (a == "--content") {  // before or after a subcommand: it points the run and the tools alike
      o.content = value();
    } else if (!o.command.empty()) {
      // `solve X --seed 3` puts all four words here and leaves o.seed empty, while `--seed 3 solve
      // X` sets o.seed and passes on only two.
      o.command.push_back(a);
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on, so a faulty option after --help still throws.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      o.scene = value();
    } else if (a == "--level") {
      o.level = value();
    } else if (a == "--frames") {
      o.frames = parseWhole(a, value(), 0, 1000000000LL);
    } else if (a == "--frame-times") {
      o.frameTimes = static_cast<int>(parseWhole(a, value(), 0, 1000000));
    } else if (a == "--fixed-dt") {
      std::string v = value();
      try {
        size_t used = 0;
        double dt = std::stod(v, &used);
        // Written as a negated range test so that "nan", which stod accepts, is refused too: both
        // comparisons are false for it.
        if (used != v.size() || !(dt >= Replay::shortestFixedDt && dt <= Replay::longestFixedDt))
          throw std::invalid_argument(v);
        o.fixedDt = dt;
      } catch (const std::logic_error&) {
        throw UsageError("--fixed-dt expects seconds from 0.001 to 0.1, got '" + v + "'");
      }
    } else if (a == "--seed") {
      o.seed = static_cast<uint32_t>(parseWhole(a, value(), 0, 0xffffffffLL));
    } else if (a == "--data-dir") {
      o.dataDir = value();
    } else if (a == "--replay") {
      o.replay = value();
    } else if (a == "--record") {
      o.record = value();
    } else if (a == "--resolution") {
      std::string v = value();
      size_t x = v.find('x');
      if (x == std::string::npos) throw UsageError("--resolution expects WxH, got '" + v + "'");
      // "1280x720" splits at index 4 into "1280" and "720". A second x, as in "1280x720x2", stays
      // in the height and parseWhole refuses it.
      int w = static_cast<int>(parseWhole(a, v.substr(0, x), 64, 16384));
      int h = static_cast<int>(parseWhole(a, v.substr(x + 1), 64, 16384));
      o.resolution = {w, h};
    } else if (a == "--screenshot") {
      o.screenshot = value();
    } else if (a == "--language") {
      o.language = value();
    } else if (a == "--date") {
      std::string v = value();
      o.date = CalendarDate::parse(v);
      if (!o.date) throw UsageError("--date expects a day as YYYY-MM-DD, got '" + v + "'");
    } else if (!a.empty() && a[0] == '-') {
      throw UsageError("unknown option '" + a + "' (see --help)");
    } else {
      o.command.push_back(a);
    }
  }
  return o;
}
