// Any bytes as keys from standard input, through single keys, line entry and number entry.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/frontend.h"
#include "console/headless_frontend.h"

// The loop has no exit of its own: it runs until the console is out of input and throws
// InputExhausted, wherever that falls, even in the middle of an entry.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = ::memfd_create("keys", MFD_CLOEXEC);
  if (fd < 0) std::abort();
  if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  ::lseek(fd, 0, SEEK_SET);
  fwgt::console::HeadlessFrontend frontend(fd);
  fwgt::console::Console con(frontend);
  try {
    for (int i = 0;; ++i) {
      // Taking the three in turn lets one input pass from each kind of entry into the next.
      switch (i % 3) {
        case 0:
          con.Print(con.GetKey().Echo());
          break;
        case 1:
          con.LineInput("Name: ");
          break;
        default:
          con.NumberInput("Number: ");
          break;
      }
    }
  } catch (const fwgt::console::InputExhausted&) {
  }
  ::close(fd);
  return 0;
}
