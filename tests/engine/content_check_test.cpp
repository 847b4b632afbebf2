// Content checks: each kind registers one check; a failing check is reported and the others still run.
#include <gtest/gtest.h>

#include "engine/content.h"
#include "engine/content_check.h"

namespace {
TEST(ContentCheck, ReportsEveryFailingCheckAndRunsTheRest) {
  size_t before = content::checks().size();
  int ran = 0;
  content::registerCheck("broken scenes", [&] {
    ++ran;
    throw ContentError("scenes/1-1.json", "airports[0].color", "unknown colour `mauve`");
  });
  content::registerCheck("translations", [&] { ++ran; });
  std::vector<content::CheckFailure> failures = content::runChecks();
  EXPECT_EQ(ran, 2);
  ASSERT_EQ(content::checks().size(), before + 2);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].check, "broken scenes");
  EXPECT_EQ(failures[0].message, "scenes/1-1.json: airports[0].color: unknown colour `mauve`");
}
}  // namespace
