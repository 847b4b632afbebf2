// libFuzzer target for the save file reader. Any input must either be rejected with SaveFileError or read into a
// record that writes back and reads again to the same record; a crash, a leak, a hang or an out-of-bounds read
// is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "progress/save_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveGameData record;
  try {
    record = SaveGameData::fromFile(data, size);
  } catch (const SaveFileError&) {
    return 0;
  }
  std::vector<uint8_t> rewritten = record.toFile();
  SaveGameData again = SaveGameData::fromFile(rewritten);  // our own file must always read
  if (!(again == record)) std::abort();
  return 0;
}
