// Who may use whom: every folder under src names, in the build's folder table, the folders
// its sources may include, and a source includes only its own folder and those. An include
// of any other folder, above or beside, is one nobody meant. main.cpp is the row "main".

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

using FolderTable = std::map<std::string, std::set<std::string>>;

// The build's table, "folder:use,use|folder:..." in FWGT_FOLDERS.
FolderTable Folders() {
  FolderTable table;
  std::stringstream rows(FWGT_FOLDERS);
  for (std::string row; std::getline(rows, row, '|');) {
    const std::size_t colon = row.find(':');
    std::set<std::string>& uses = table[row.substr(0, colon)];
    std::stringstream list(row.substr(colon + 1));
    for (std::string use; std::getline(list, use, ',');) uses.insert(use);
  }
  return table;
}

// Every include under src of a folder that the including file's folder does not name, as
// "file: include". An include without a folder ("scenario.h") is the tests' own.
std::vector<std::string> UnnamedIncludes(const fs::path& src, const FolderTable& table) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = entry.path().lexically_relative(src);
    const std::string own = rel.has_parent_path() ? rel.begin()->string() : "main";
    const auto row = table.find(own);
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("#include \"")) continue;
      const std::size_t slash = line.find('/', 10);
      if (slash == std::string::npos) continue;
      const std::string target = line.substr(10, slash - 10);
      if (target == own) continue;
      if (row == table.end() || !row->second.contains(target)) {
        found.push_back(rel.generic_string() + ": " + line);
      }
    }
  }
  return found;
}

TEST(LayersTest, EverySourceIncludesOnlyTheFoldersItsFolderNames) {
  const FolderTable table = Folders();
  ASSERT_TRUE(table.contains("shell"));
  ASSERT_TRUE(table.contains("main"));
  EXPECT_EQ(std::vector<std::string>{}, UnnamedIncludes(fs::path(FWGT_SOURCE_DIR) / "src", table));
}

// What a header declares is defined in the source of its name, so each source but main.cpp
// has one.
TEST(LayersTest, EverySourceHasItsHeaderBesideIt) {
  const fs::path src = fs::path(FWGT_SOURCE_DIR) / "src";
  std::vector<std::string> without;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".cpp" || path.stem().string().ends_with("_test")) continue;
    if (path.parent_path() == src) continue;  // main.cpp
    if (!fs::exists(fs::path(path).replace_extension(".h"))) {
      without.push_back(path.lexically_relative(src).generic_string());
    }
  }
  EXPECT_EQ(std::vector<std::string>{}, without);
}

// Upward and sideways includes are both found under the build's own table; the folder's own
// headers and the folders it names pass.
TEST(LayersTest, AnIncludeOfAFolderNotNamedIsFound) {
  TempDir dir;
  dir.Write("datafile/loader.cpp",
            "#include \"datafile/loader.h\"\n#include \"run/program.h\"\n"
            "#include \"config/config_file.h\"\n#include \"shell/shell.h\"\n");
  dir.Write("shell/shell.cpp", "#include \"update/update_run.h\"\n#include \"run/program.h\"\n");
  dir.Write("main.cpp", "#include \"shell/shell.h\"\n#include \"print/print_data.h\"\n");
  dir.Write("extra/thing.cpp", "#include \"console/console.h\"\n#include \"extra/thing.h\"\n");
  std::vector<std::string> found = UnnamedIncludes(dir.path(), Folders());
  std::sort(found.begin(), found.end());
  EXPECT_EQ((std::vector<std::string>{
                "datafile/loader.cpp: #include \"config/config_file.h\"",
                "datafile/loader.cpp: #include \"shell/shell.h\"",
                "extra/thing.cpp: #include \"console/console.h\"",
                "main.cpp: #include \"print/print_data.h\"",
            }),
            found);
}

}  // namespace
}  // namespace fwgt::testing
