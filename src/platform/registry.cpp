#include "platform/registry.h"

#include "common/error.h"

namespace korvalin {

void ThrowRegistryProblem(RegistryProblem problem, RegistryHive hive, const std::string& key, const std::string& name) {
  const size_t start = key.find_first_not_of('\\');
  std::string where;
  switch (hive) {
    case RegistryHive::LocalMachine: where = "HKEY_LOCAL_MACHINE\\"; break;
    case RegistryHive::CurrentUser: where = "HKEY_CURRENT_USER\\"; break;
  }
  where += start == std::string::npos ? std::string() : key.substr(start);
  const std::string value = "The registry value \"" + name + "\" of " + where;
  // What the value should hold tells the pilot what to correct; a value the program may not
  // write needs the rights to change it.
  switch (problem) {
    case RegistryProblem::NotText:
      throw Error(ErrorKind::Damaged,
                  value + " is not text (REG_SZ). Please, correct or delete it with the Registry Editor.");
    case RegistryProblem::NotNumber:
      throw Error(ErrorKind::Damaged,
                  value + " is not a number (REG_DWORD). Please, correct or delete it with the Registry Editor.");
    case RegistryProblem::NotWritable:
      throw Error(ErrorKind::Io, value + " cannot be written: Windows does not allow this program to. Please, " +
                                     "start the program as an administrator to change it.");
  }
  throw Error(ErrorKind::Io, value + " cannot be used.");
}

}  // namespace korvalin
