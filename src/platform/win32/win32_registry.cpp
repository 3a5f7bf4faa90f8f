/*
 * Reads and writes registry values and answers questions about the shell through the Win32 API.
 * The public registry methods pick a hive and a view and leave the work to the helpers Query,
 * ReadText and Write, which open and close the key within the call, so nothing is kept between
 * calls. A missing value gives nullopt, while a wrong type or a failed write throws through
 * ThrowRegistryProblem. The shell methods do not throw such problems but return an empty string or
 * "?". Strings are converted by Widen on the way in and Narrow on the way out.
 */
#include "platform/win32/win32_registry.h"

#include <shlobj.h>

#include <vector>

#include "common/little_endian.h"
#include "platform/win32/win32_text.h"

namespace korvalin {
namespace {

// Drops leading backslashes, which the registry API does not take in a subkey: "\SOFTWARE\X"
// becomes "SOFTWARE\X". A key of backslashes alone becomes empty and stands for the root itself.
std::wstring KeyPath(const std::string& key) {
  size_t start = key.find_first_not_of('\\');
  return Widen(start == std::string::npos ? std::string() : key.substr(start));
}

// The raw value, or false when the key or the value is missing. `view` is KEY_WOW64_32KEY
// or KEY_WOW64_64KEY; HKEY_CURRENT_USER has one view, and ignores it.
bool Query(HKEY root, const std::string& key, const std::string& name, DWORD& type, std::vector<BYTE>& data,
           REGSAM view = KEY_WOW64_32KEY) {
  HKEY h = nullptr;
  // Whatever keeps the key from opening, a refused access included, counts as a missing value.
  if (RegOpenKeyExW(root, KeyPath(key).c_str(), 0, KEY_READ | view, &h) != ERROR_SUCCESS) return false;
  const std::wstring value = Widen(name);
  DWORD size = 0;
  // The first call asks for the size alone, the second fetches the data.
  LONG rc = RegQueryValueExW(h, value.c_str(), nullptr, &type, nullptr, &size);
  if (rc == ERROR_SUCCESS) {
    // The spare character keeps data() from being null for an empty value; with a null buffer the
    // API would report just the size. `size` still holds the value's own length, so the spare room
    // is not offered to the API.
    data.resize(size + sizeof(wchar_t));
    rc = RegQueryValueExW(h, value.c_str(), nullptr, &type, data.data(), &size);
    // Cuts the buffer to the bytes delivered, since callers take the value's length from
    // data.size().
    data.resize(size);
  }
  RegCloseKey(h);
  return rc == ERROR_SUCCESS;
}

// Names the hive for error reports. The callers here pass one of two roots, so whatever is not the
// user's is the machine's.
RegistryHive HiveOf(HKEY root) {
  return root == HKEY_CURRENT_USER ? RegistryHive::CurrentUser : RegistryHive::LocalMachine;
}

// Accepts both string types. A REG_EXPAND_SZ value is returned with its %variables% as stored.
std::optional<std::string> ReadText(HKEY root, const std::string& key, const std::string& name,
                                    REGSAM view = KEY_WOW64_32KEY) {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(root, key, name, type, data, view)) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) ThrowRegistryProblem(RegistryProblem::NotText, HiveOf(root), key, name);
  // The length comes from the stored size, because registry text need not end with a NUL. An odd
  // last byte is dropped by the division: 5 bytes give 2 characters.
  std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
  // A folder value ends at its first NUL: what some setups store after it is not a path.
  const size_t end = text.find(L'\0');
  if (end != std::wstring::npos) text.resize(end);
  return Narrow(text);
}

// Creates the key, with any missing parents, when it is not there. It works in the 32-bit view,
// the one the readers use by default.
void Write(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
  HKEY h = nullptr;
  if (RegCreateKeyExW(root, KeyPath(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr, &h,
                      nullptr) != ERROR_SUCCESS)
    ThrowRegistryProblem(RegistryProblem::NotWritable, HiveOf(root), key, name);
  const std::wstring text = Widen(value);
  // The API wants bytes, not characters: "D:\FS9" has 6 characters, so (6 + 1) * 2 = 14.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);  // with the terminating NUL
  const LONG rc = RegSetValueExW(h, Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                 static_cast<DWORD>(bytes));
  RegCloseKey(h);
  // Checked after the key is closed, so that the exception does not leak the handle.
  if (rc != ERROR_SUCCESS) ThrowRegistryProblem(RegistryProblem::NotWritable, HiveOf(root), key, name);
}

}  // namespace

std::optional<std::string> Win32Registry::ReadString(const std::string& key, const std::string& name) {
  return ReadText(HKEY_LOCAL_MACHINE, key, name);
}

std::optional<std::string> Win32Registry::ReadUserString(const std::string& key, const std::string& name) {
  return ReadText(HKEY_CURRENT_USER, key, name);
}

// Differs from ReadString just in the view, so on 64-bit Windows the two may give different values
// for one key.
std::optional<std::string> Win32Registry::ReadWideString(const std::string& key, const std::string& name) {
  return ReadText(HKEY_LOCAL_MACHINE, key, name, KEY_WOW64_64KEY);
}

std::optional<uint32_t> Win32Registry::ReadDword(const std::string& key, const std::string& name) {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(HKEY_LOCAL_MACHINE, key, name, type, data)) return std::nullopt;
  // The size is checked along with the type, because ReadU32 takes four bytes and the registry
  // does not force a REG_DWORD to have them.
  if (type != REG_DWORD || data.size() < 4)
    ThrowRegistryProblem(RegistryProblem::NotNumber, RegistryHive::LocalMachine, key, name);
  return ReadU32(data.data());
}

void Win32Registry::WriteString(const std::string& key, const std::string& name, const std::string& value) {
  Write(HKEY_LOCAL_MACHINE, key, name, value);
}

void Win32Registry::WriteUserString(const std::string& key, const std::string& name, const std::string& value) {
  Write(HKEY_CURRENT_USER, key, name, value);
}

std::string Win32Shell::SpecialFolder(ShellFolder folder) {
  int csidl = CSIDL_PERSONAL;
  switch (folder) {
    case ShellFolder::Documents: csidl = CSIDL_PERSONAL; break;
    case ShellFolder::CommonAppData: csidl = CSIDL_COMMON_APPDATA; break;
    case ShellFolder::LocalAppData: csidl = CSIDL_LOCAL_APPDATA; break;
    case ShellFolder::RoamingAppData: csidl = CSIDL_APPDATA; break;
  }
  wchar_t path[MAX_PATH + 1] = {};
  // SHGFP_TYPE_CURRENT asks for the folder's present place, which the user may have moved, not its
  // default.
  if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return "";
  return Narrow(path);
}

bool Win32Shell::WindowClassExists(const std::string& className) {
  // With no title given, a top-level window of the class is enough, whatever its caption.
  return FindWindowW(Widen(className).c_str(), nullptr) != nullptr;
}

void Win32Shell::Beep() { MessageBeep(0); }

// Returns the four parts of the file version, or "?" when the file has no version resource or it
// cannot be read.
std::string Win32Shell::FileVersion(const std::string& path) {
  const std::wstring file = Widen(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (!size) return "?";
  std::vector<BYTE> info(size);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  // The path "\" asks for the fixed block. `fixed` then points into `info`, so the buffer must
  // live until the numbers are taken out.
  if (!GetFileVersionInfoW(file.c_str(), 0, size, info.data()) ||
      !VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || !fixed)
    return "?";
  // Each 32-bit half packs two parts: 0x000A0002 gives 10 from the high word and 2 from the low
  // one.
  return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

std::string Win32Shell::UserLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  // The count returned includes the terminating NUL, so 0 can mean nothing but failure.
  return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? Narrow(name) : std::string();
}

std::string Win32Shell::ExePath() {
  wchar_t path[MAX_PATH * 4] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  // `n` is the length without the NUL; on failure it is 0 and the path comes out empty.
  return Narrow(std::wstring(path, n));
}

}  // namespace korvalin
