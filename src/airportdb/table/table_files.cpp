/*
 * Decides whether a table needs building by opening it as a lookup does, and takes the lock that
 * keeps builds of one simulator apart.
 */
#include "airportdb/table/table_files.h"

#include "airportdb/table/table_index.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

bool TableNeedsBuilding(FileSystem& fs, const std::string& path) {
  try {
    const auto file = fs.OpenForRead(path);
    // The index is made only for the checks in its constructor, which throw on a bad header or
    // root block.
    TableIndex index(*file, path);
    return false;
  } catch (const Error& e) {
    return e.Kind() == ErrorKind::NotFound || e.Kind() == ErrorKind::Damaged;
  }
}

std::unique_ptr<FileLock> LockTableFiles(FileSystem& fs, const std::string& dataFolder, Sim sim) {
  // A simulator without a table has no files to guard.
  if (!TableFileName(sim)) return nullptr;
  std::unique_ptr<FileLock> lock = fs.TryLock(dataFolder + TableFileName(sim) + ".lock");
  if (!lock)
    throw Error(ErrorKind::Io, std::string("Another build of the ") + SimulatorOf(sim).name +
                                   " airport table is running; try again when it has ended.");
  return lock;
}

}  // namespace korvalin
