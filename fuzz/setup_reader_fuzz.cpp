// Any bytes as setup.fwx through the configuration reader.

#include <cstddef>
#include <cstdint>

#include "config/config_file.h"
#include "dos/dos.h"
#include "fuzz_dir.h"
#include "run/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fwgt::fuzz::WriteScratch("setup.fwx", data, size);
  fwgt::files::RealFileSystem host;
  fwgt::dos::Dos dos(host, fwgt::fuzz::ScratchDir(), fwgt::dos::DriveMap{});
  fwgt::Config config;
  try {
    fwgt::config::ReadConfig(dos, config);
    // The reader begins with an empty list, takes ten lines at most and sets the count back to 0
    // on mixed signs, so no bytes may leave it outside 0 to 10.
    if (config.restrictions.count < 0 || config.restrictions.count > 10) __builtin_trap();
  } catch (const fwgt::dos::Error&) {
  }
  return 0;
}
