#pragma once

// A scratch directory for the fuzz targets that read files by name, made once per process.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace fwgt::fuzz {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    char name[] = "/tmp/fwgt-fuzz-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    return std::filesystem::path(name);
  }();
  return dir;
}

/// Writes the bytes to a file in the scratch directory.
inline void WriteScratch(std::string_view name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen((ScratchDir() / name).c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace fwgt::fuzz
