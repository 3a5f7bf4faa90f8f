#include "airportdb/table/table_files.h"

#include "airportdb/table/table_index.h"
#include "common/error.h"
#include "platform/file_system.h"

namespace korvalin {

bool TableNeedsBuilding(FileSystem& fs, const std::string& path) {
  try {
    const auto file = fs.OpenForRead(path);
    TableIndex index(*file, path);
    return false;
  } catch (const Error& e) {
    return e.Kind() == ErrorKind::NotFound || e.Kind() == ErrorKind::Damaged;
  }
}

}  // namespace korvalin
