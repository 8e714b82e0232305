// The teacher's tool run as its own program in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "harness/session.hpp"
#include "harness/temporary_folder.hpp"

namespace teacher_test {

namespace fs = std::filesystem;

struct Outcome {
  int code = -1;
  std::string out;
  /// Standard error, unless it was asked for after standard output.
  std::string err;
};

/// The text of message n in the shipped message file, which the tool finds when the folder has
/// none of its own.
inline std::string ShippedMessage(int n) {
  std::ifstream in(std::string(TURNSTILE_DATA_DIR) + "/PREDMSG.ENG", std::ios::binary);
  const std::string prefix = std::to_string(n) + " ";
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0) return harness::Utf8(line.substr(prefix.size()));
  }
  return "(no message " + std::to_string(n) + ")";
}

class TeacherTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = harness::MakeTemporaryFolder("turnstile-teacher"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // Writes a file of the folder, UTF-8 converted to code page 437, or as its bytes.
  void Put(const std::string& name, const std::string& utf8) {
    std::ofstream(folder_ / name, std::ios::binary) << harness::Cp(utf8);
  }
  void PutRaw(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  // A file of the folder as its bytes.
  std::string Bytes(const std::string& name) const {
    std::ifstream in(folder_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Runs the tool in the folder with the given arguments (fixed texts of the tests); its
  // standard error is kept apart unless asked for after its standard output.
  Outcome Run(const std::string& args, bool withErrors = false) {
    const fs::path errors = folder_.string() + ".err";
    std::string command = "cd '" + folder_.string() + "' && '" TURNSTILE_TEACHER_BIN "' " + args +
                          (withErrors ? " 2>&1" : " 2>'" + errors.string() + "'");
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors, std::ios::binary);
    o.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::error_code ec;
    fs::remove(errors, ec);
    return o;
  }
  fs::path folder_;
};

}  // namespace teacher_test
