// SPDX-License-Identifier: MIT
#pragma once
// A fresh temporary directory that is the current directory for one test,
// with the quote file search confined to it: no QOTPATH, and HOME,
// XDG_DATA_HOME and XDG_DATA_DIRS pointing below it (the built-in data
// directory is the test program's own), so no file on the machine can answer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/host/quote_search.h"

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    // The test framework's temporary directory: $TEST_TMPDIR or $TMPDIR, else /tmp.
    std::string pattern = ::testing::TempDir() + "qot_host_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
    root_ = pattern;
    std::filesystem::current_path(root_);
    for (std::size_t i = 0; i < Variables.size(); ++i)
      if (const char* value = std::getenv(Variables[i])) saved_[i] = value;
    ::unsetenv("QOTPATH");
    SetVariable("HOME", "home");
    SetVariable("XDG_DATA_HOME", "home/data");
    SetVariable("XDG_DATA_DIRS", "system/local:system/share");
    host::SetCommandLineQuoteFile("");
  }
  void TearDown() override {
    host::SetCommandLineQuoteFile("");
    for (std::size_t i = 0; i < Variables.size(); ++i) {
      if (saved_[i]) {
        ::setenv(Variables[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(Variables[i]);
      }
    }
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }

  /// Sets `variable` to the absolute path of `relative` below the temporary
  /// directory (each colon-separated entry of it).
  void SetVariable(const char* variable, const std::string& relative) {
    std::string value;
    std::size_t start = 0;
    while (start <= relative.size()) {
      std::size_t colon = relative.find(':', start);
      if (colon == std::string::npos) colon = relative.size();
      if (!value.empty()) value += ':';
      value += (root_ / relative.substr(start, colon - start)).string();
      start = colon + 1;
    }
    ::setenv(variable, value.c_str(), 1);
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
  static constexpr std::array<const char*, 4> Variables = {"QOTPATH", "HOME", "XDG_DATA_HOME",
                                                           "XDG_DATA_DIRS"};
  std::filesystem::path previous_;
  std::array<std::optional<std::string>, 4> saved_;
};
