#pragma once
// Fresh, empty folders for the running test under the temporary folder. The process id keeps test programs apart
// when they run in parallel (every test case runs as a process of its own, and two builds' runs may overlap); the
// test's name keeps tests apart.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// The path of a fresh folder (removed if it was left over, not made).
inline std::filesystem::path freshTestFolder(const std::string& prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
  std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / (prefix + "-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(folder);
  return folder;
}

// A fresh folder that exists while the value lives and is removed with everything in it afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "skylanes") : path_(freshTestFolder(prefix)) {
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string string() const { return path_.string(); }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};
