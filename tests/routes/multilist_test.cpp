// Joined point lists with blended seams.
#include <gtest/gtest.h>

#include "support/vector_expect.h"
#include "routes/multilist.h"
#include "routes/programming_error.h"

namespace {
// The y comes from base alone and x and z from the index too, so a wrong part or a wrong index
// shows in the value: point 3 of points(10, 100) is (103, 200, 9).
std::shared_ptr<PointList> points(int n, float base) {
  auto list = std::make_shared<PointList>();
  for (int i = 0; i < n; ++i) list->push_back({base + i, base * 2, static_cast<float>(i * i)});
  return list;
}

}  // namespace

TEST(MultilistTest, OnePartIsThatPartWhateverTheBlend) {
  auto a = points(5, 0);
  for (int blend : {0, 6, 100}) {
    Multilist list(a);
    list.blendIndicies = blend;
    ASSERT_EQ(list.count(), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(list[k], (*a)[k]);
  }
}

// Two parts of 10 with an overlap of 6 count 10 + 10 - 6 = 14. Indices 0 to 3 are a alone, 4 to 9
// the seam, 10 to 13 b alone.
TEST(MultilistTest, SeamBlendsTheOverlapWithRisingWeights) {
  auto a = points(10, 0), b = points(10, 100);
  Multilist list(a);
  list.add(b);
  list.blendIndicies = 6;
  ASSERT_EQ(list.count(), 14);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(list[k], (*a)[k]);
  for (int m = 0; m < 6; ++m) {
    SCOPED_TRACE(m);
    // Dividing by 7 and not by 6 keeps both ends of the seam mixed: the weight of b runs from 1/7
    // to 6/7 and never reaches 0 or 1.
    float t = (m + 1) / 7.0f;
    EXPECT_TRUE(near(list[4 + m], (*a)[4 + m] + ((*b)[m] - (*a)[4 + m]) * t));
  }
  EXPECT_EQ(list[10], (*b)[6]);
  EXPECT_EQ(list[13], (*b)[9]);
  EXPECT_EQ(list.toArray().size(), 14u);

  list.blendIndicies = 0;
  ASSERT_EQ(list.count(), 20);
  EXPECT_EQ(list[9], (*a)[9]);
  EXPECT_EQ(list[10], (*b)[0]);
}

TEST(MultilistTest, CountsAndSeamsOverSeveralParts) {
  Multilist list(points(12, 0));
  list.add(points(30, 50));
  list.add(points(8, 200));
  list.blendIndicies = 6;
  // Each of the two seams takes 6 off: 12 + 30 + 8 - 12 = 38. The middle part starts at index 6
  // and the last at 6 + 30 - 6 = 30.
  EXPECT_EQ(list.count(), 38);
  const PointList& first = *list.sublists[0];
  const PointList& middle = *list.sublists[1];
  const PointList& last = *list.sublists[2];
  EXPECT_EQ(list[5], first[5]);
  EXPECT_TRUE(near(list[6], first[6] + (middle[0] - first[6]) / 7.0f));
  EXPECT_EQ(list[12], middle[6]) << "the middle part's first point after the first seam";
  // The second seam: the last 6 of the middle part blend into the first 6 of the last.
  EXPECT_TRUE(near(list[30], middle[24] + (last[0] - middle[24]) / 7.0f));
  EXPECT_TRUE(near(list[35], middle[29] + (last[5] - middle[29]) * 6.0f / 7.0f));
  EXPECT_EQ(list[36], last[6]);
  EXPECT_EQ(list[37], last[7]);
}

TEST(MultilistTest, AShortFollowingPartLeavesTheUnpartneredSeamPointsUnblended) {
  auto a = points(10, 0), b = points(2, 100);
  Multilist list(a);
  list.add(b);
  list.blendIndicies = 6;
  // The overlap is taken off in full although b has 2 points: 10 + 2 - 6. That leaves seam indices
  // 4 and 5, whose weights are still sevenths.
  ASSERT_EQ(list.count(), 6);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(list[k], (*a)[k]);
  EXPECT_TRUE(near(list[4], (*a)[4] + ((*b)[0] - (*a)[4]) / 7.0f));
  EXPECT_TRUE(near(list[5], (*a)[5] + ((*b)[1] - (*a)[5]) * 2.0f / 7.0f));
}

TEST(MultilistTest, PartsAreSharedNotCopied) {
  auto drawn = std::make_shared<PointList>(PointList{{0, 0, 0}});
  Multilist list(points(3, 0));
  list.add(drawn);
  EXPECT_EQ(list.count(), 4);
  // The count is taken from the shared list on each call, so a point pushed after add shows at
  // once.
  drawn->push_back({7, 7, 7});
  EXPECT_EQ(list.count(), 5);
  EXPECT_EQ(list[4], (Vec3{7, 7, 7}));
}

TEST(MultilistTest, OutOfRangeNamesIndexAndCount) {
  Multilist list(points(10, 0));
  list.add(points(10, 1));
  list.blendIndicies = 6;
  for (int index : {14, -1, 1000}) {
    try {
      (void)list[index];
      ADD_FAILURE() << index;
    } catch (const ProgrammingError& e) {
      EXPECT_EQ(std::string(e.what()), "Index " + std::to_string(index) + " out of range (14)");
    }
  }
  Multilist empty;
  EXPECT_EQ(empty.count(), 0);
  EXPECT_THROW((void)empty[0], ProgrammingError);
  EXPECT_TRUE(empty.toArray().empty());
  // Pieces shorter than the overlap leave nothing, and nothing to read.
  Multilist tiny(points(2, 0));
  tiny.add(points(2, 0));
  tiny.blendIndicies = 6;
  // 2 + 2 - 6 is negative, which has to read as empty and not as a size.
  EXPECT_TRUE(tiny.isEmpty());
  EXPECT_TRUE(tiny.toArray().empty());
}

TEST(MultilistTest, CopyToWritesARangeAndRefusesToOverrun) {
  Multilist list(points(4, 0));
  list.add(points(4, 10));
  std::vector<Vec3> out(5, Vec3{-1, -1, -1});
  list.copyTo(3, out, 1, 3);
  EXPECT_EQ(out[0], (Vec3{-1, -1, -1}));
  EXPECT_EQ(out[1], list[3]);
  EXPECT_EQ(out[3], list[5]);
  EXPECT_EQ(out[4], (Vec3{-1, -1, -1}));
  // Asks for slots 3 to 5 of a vector of 5, although the list has points enough.
  EXPECT_THROW(list.copyTo(0, out, 3, 3), ProgrammingError);
  EXPECT_THROW(list.copyTo(6, out, 0, 3), ProgrammingError) << "reads past the end";
}
