// Files for the tests: the checked-in data files, a file's bytes, and a
// scratch folder of a test's own. No toolkit, so that the scene tests and
// the viewer tests can share it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

// A file of tests/data by its name (TEST_DATA_DIR comes from the build).
inline std::string DataFile(const std::string& name) {
  return std::string(TEST_DATA_DIR) + "/" + name;
}

// Every byte of a file; empty when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes bytes to a file as given, replacing what it held; returns its name.
inline std::string WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// A new folder, /tmp/cubescope-<name>-XXXXXX, that is the current directory
// while the object lives: what the program writes by a relative name (a
// script's log, saved pictures) lands there and not in the build tree. The
// folder goes, with all it holds, when the object does, and the previous
// current directory comes back.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    std::string pattern = "/tmp/cubescope-" + name + "-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) {
      ADD_FAILURE() << "cannot make a scratch folder " << pattern;
      return;
    }
    folder = pattern;
    std::error_code error;
    previous = std::filesystem::current_path(error);
    EXPECT_EQ(chdir(folder.c_str()), 0) << folder;
  }

  ~ScratchFolder() {
    if (folder.empty()) return;
    std::error_code error;
    if (!previous.empty()) std::filesystem::current_path(previous, error);
    std::filesystem::remove_all(folder, error);
  }

  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's full name.
  const std::string& Path() const { return folder; }
  // The full name of a file in it.
  std::string Path(const std::string& file) const { return folder + "/" + file; }

 private:
  std::string folder;
  std::filesystem::path previous;
};
