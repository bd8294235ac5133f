// The layers point one way: a source may include its own folder and the folders below it in
// the build's layer order, never one above. main.cpp stands on top of them all.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace fwgt::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Layers() {
  std::vector<std::string> layers;
  std::stringstream list(FWGT_LAYERS);
  for (std::string layer; std::getline(list, layer, ',');) layers.push_back(layer);
  return layers;
}

// The rank of a folder in the layer order; main.cpp's place above every folder is the count.
int RankOf(const std::vector<std::string>& layers, const std::string& folder) {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i] == folder) return static_cast<int>(i);
  }
  return -1;
}

// Every include under src that names a folder above the including file's own, as
// "file: include".
std::vector<std::string> UpwardIncludes(const fs::path& src,
                                        const std::vector<std::string>& layers) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = entry.path().lexically_relative(src);
    const int own = rel.has_parent_path() ? RankOf(layers, rel.begin()->string())
                                          : static_cast<int>(layers.size());
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      if (!line.starts_with("#include \"")) continue;
      const std::string target = line.substr(10, line.find('/', 10) - 10);
      const int rank = RankOf(layers, target);
      if (rank > own) found.push_back(rel.generic_string() + ": " + line);
    }
  }
  return found;
}

TEST(LayersTest, NoSourceIncludesALayerAboveItsOwn) {
  const std::vector<std::string> layers = Layers();
  ASSERT_GE(RankOf(layers, "shell"), 0);
  EXPECT_EQ(std::vector<std::string>{}, UpwardIncludes(fs::path(FWGT_SOURCE_DIR) / "src", layers));
}

TEST(LayersTest, AnUpwardIncludeIsFound) {
  TempDir dir;
  dir.Write("datafile/loader.cpp", "#include \"datafile/loader.h\"\n#include \"shell/shell.h\"\n");
  dir.Write("shell/shell.cpp", "#include \"update/update_run.h\"\n#include \"run/program.h\"\n");
  dir.Write("main.cpp", "#include \"shell/shell.h\"\n");
  EXPECT_EQ(std::vector<std::string>{"datafile/loader.cpp: #include \"shell/shell.h\""},
            UpwardIncludes(dir.path(), Layers()));
}

}  // namespace
}  // namespace fwgt::testing
