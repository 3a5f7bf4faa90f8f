// settings.ini as the main window keeps it: its keys read, then one written and read back.
#include "common/ini_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory_file_system.h"
#include "window/settings_store.h"

namespace korvalin {
namespace {

const char kPath[] = "C:\\Data\\settings.ini";
// The order matters: before[i] holds the value of kKeys[i], and the last check reads entries 1 and
// 2 by number.
const char* const kKeys[] = {"SkinName", "SkinActive", "Sound"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryFileSystem fs;
  const std::string bytes = fuzz::Bytes(data, size);
  fs.AddFile(kPath, bytes);
  IniSettingsStore store(fs, kPath);

  std::string before[3];
  // The integer reads have no result to compare. They are here because text that is no number must
  // not make them throw.
  const bool read = fuzz::Accepts([&] {
    for (int i = 0; i < 3; ++i) before[i] = store.ReadString(kKeys[i]);
    store.ReadInteger("SkinActive", 1);
    store.ReadInteger("Sound", 1);
    IniFile(bytes).ReadInteger("Program", "Sound", 1);
  });
  fuzz::Check(read, "any settings file can be read");

  // The value has a space inside, which must survive the write and the read back.
  const bool written = fuzz::Accepts([&] { store.WriteString("SkinName", "Snow Leopard"); });
  fuzz::Check(written, "a setting can be written over any settings file");
  fuzz::Check(store.ReadString("SkinName") == "Snow Leopard", "a setting reads back as written");
  // before[0] is left out, since SkinName is the key just overwritten. A key missing from the
  // input must read the same after the write as before it.
  fuzz::Check(store.ReadString("SkinActive") == before[1] && store.ReadString("Sound") == before[2],
              "writing one setting keeps the others");
  return 0;
}

}  // namespace korvalin
