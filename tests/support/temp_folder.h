#pragma once
// A fresh, empty folder for the running test under the temporary folder. The process id keeps test programs
// apart when they run in parallel (or two builds' runs at once); the test's name keeps tests apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path freshTestFolder(const std::string& prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  return folder;
}
