// Any bytes as ALPHA.FWX through the loader and the check made before a first write, with a
// small capacity so the capacity alert is reached too.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/console.h"
#include "console/frontend.h"
#include "console/indicator.h"
#include "console/key.h"
#include "datafile/loader.h"
#include "dos/dos.h"
#include "fuzz_dir.h"
#include "run/program.h"
#include "scripted_frontend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fwgt::fuzz::WriteScratch("ALPHA.FWX", data, size);
  fwgt::testing::ScriptedFrontend frontend(fwgt::console::ParseKeys("<ret>x<ret>x"));
  fwgt::console::Console con(frontend);
  fwgt::files::RealFileSystem host;
  fwgt::dos::Dos dos(host, fwgt::fuzz::ScratchDir(), fwgt::dos::DriveMap{});
  fwgt::Program p(con, dos);
  p.config.capacity = 40;
  fwgt::FilenameTable table;
  fwgt::console::Indicator indicator(con);
  try {
    indicator.Start(fwgt::datafile::LoadPlace(3));
    if (fwgt::datafile::LoadList(p, fwgt::List::kAlphabetical, indicator, table)) {
      if (table.count() > table.capacity()) __builtin_trap();
    }
    std::optional<fwgt::datafile::CheckedList> checked;
    (void)fwgt::datafile::PlanCheck(p, fwgt::List::kAlphabetical, checked);
  } catch (const fwgt::dos::Error&) {
  } catch (const fwgt::ProgramEnd&) {
  } catch (const fwgt::console::InputExhausted&) {
  }
  return 0;
}
