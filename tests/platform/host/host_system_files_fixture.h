#pragma once
// A fresh temporary directory that is the current directory for one test,
// with no QOTPATH and no name remembered from an earlier search.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/host/dos_search_path.h"

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // The test framework's temporary directory: $TEST_TMPDIR or $TMPDIR, else /tmp.
    std::string pattern = ::testing::TempDir() + "qot_host_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    root_ = pattern;
    std::filesystem::current_path(root_);
    if (const char* path = std::getenv("QOTPATH")) searchPath_ = path;
    ::unsetenv("QOTPATH");
    host::ForgetLocatedNames();
  }
  void TearDown() override {
    host::ForgetLocatedNames();
    if (searchPath_) ::setenv("QOTPATH", searchPath_->c_str(), 1);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  /// Creates a file (and its directories) below the temporary directory.
  void MakeFile(const std::string& relative, const std::string& content = "data") {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  void MakeDirectory(const std::string& relative) {
    std::filesystem::create_directories(root_ / relative);
  }

  std::filesystem::path root_;

 private:
  std::filesystem::path previous_;
  std::optional<std::string> searchPath_;
};
