// Test fixture: a fresh temporary folder and an initialised engine with a
// pool of about 500,000 bytes, as the catalog uses it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalog/engine/isam.h"

namespace vorn::engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vorn_engine_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    SetFileExtensions("DAT", "IX");
    InitEngine(0, FreeHeap() - 500000);
    ASSERT_TRUE(IsamOK) << IsamError;
  }
  void TearDown() override {
    if (EngineInitialised()) ExitEngine();
    std::filesystem::remove_all(dir_);
  }

  std::string Name(const std::string& base = "TEST") const { return (dir_ / base).string(); }
  std::string DataPath(const std::string& base = "TEST") const { return Name(base) + ".DAT"; }
  std::string IndexPath(const std::string& base = "TEST") const { return Name(base) + ".IX"; }

  // Creates and opens a fileblock; fails the test on any error.
  Fileblock* Make(std::int32_t recordLength, std::vector<IndexDefinition> indexes,
                  const std::string& base = "TEST") {
    CreateFileblock(Name(base), recordLength, indexes);
    EXPECT_TRUE(IsamOK) << IsamError;
    Fileblock* fb = OpenFileblock(Name(base));
    EXPECT_TRUE(IsamOK) << IsamError;
    return fb;
  }

  std::filesystem::path dir_;
};

}  // namespace vorn::engine::testing
