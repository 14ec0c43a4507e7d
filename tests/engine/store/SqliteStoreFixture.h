#pragma once
// A settings file in a fresh folder, and what lies next to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/engine/store/TempFolder.h"

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SqliteStore : public ::testing::Test {
 protected:
  std::filesystem::path path() const { return folder.path() / "faunaria" / "settings.db"; }
  // The names next to the store that start with "settings.db.damaged-".
  std::vector<std::filesystem::path> AsideFiles() const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(path().parent_path())) {
      if (entry.path().filename().string().starts_with("settings.db.damaged-")) out.push_back(entry.path());
    }
    return out;
  }
  TempFolder folder;
};
