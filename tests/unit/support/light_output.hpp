// A lightweight tool's commands in standard-output mode (stand-alone, no
// channel), written to a temporary file the test reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "LIGHT_TOOLS/COMMON/vtlight.hpp"

class light_output_test : public ::testing::Test {
protected:
  void SetUp() override {
    file_ = std::tmpfile();
    VtEnvSetDefaultOutputStream(file_);
    g_vtStdOut = true;
    g_vtStandalone = true;
    VtClSetCurrentChannelIO(nullptr, nullptr);
  }
  void TearDown() override {
    VtEnvSetDefaultOutputStream(nullptr);
    std::fclose(file_);
  }
  // Everything written so far.
  std::string written() {
    std::fflush(file_);
    std::rewind(file_);
    std::string out;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, file_)) out += buf;
    return out;
  }
  std::FILE* file_ = nullptr;
};
