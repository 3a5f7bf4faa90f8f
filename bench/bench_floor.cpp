// korvalin-bench-floor FS9ROOT
// korvalin-bench-floor --list FILE
//
// The least work any airport table build has to do on a library: read scenery.cfg, list
// the scenery folder of each active area, and read from every BGL file the same bytes
// the engine reads (the file header, the section headers, the subsection headers of the
// airport sections, the fixed part of each airport record up to its name's header, and
// its name, one pread each; for a simulator with a fix table, the records of the navigation
// sections, a pread per subsection). It sorts nothing, keeps nothing and writes nothing, and
// prints the airport count so the benchmark can check that it did the same work as the
// build. For an MSFS 2020 library the same holds with what its list names in place of
// scenery.cfg: the configuration files read whole, the package folders listed, and each
// BGL file that a package's layout.json names.
//
// The second form reads a library whose files scenery.cfg alone does not name, as FILE
// lists it: a Prepar3D v5 library with its add-on packages, or an MSFS 2020 packages
// folder. A line each, a word and a path relative to FILE's folder, tab between them:
//   records LAYOUT         the record layout of the BGL files of the lines after it: p3d5
//                          (the default; names after a 60-byte fixed part) or msfs2020
//                          (names after a 68-byte fixed part)
//   scenery CFG<tab>ROOT   scenery.cfg, and the active areas it names below ROOT
//   read PATH              a file read whole: add-ons.cfg, an add-on.xml, UserCfg.opt,
//                          Content.xml, a package's manifest.json or layout.json, a .locPak
//   list FOLDER            a folder whose entries are listed: where packages are found
//   area FOLDER            a package's scenery folder, whose BGL files are read
//   bgl PATH               one BGL file, read as those of a folder are: an MSFS package's
//                          files are those its layout.json names, not those of a folder
//   nav PATH               one BGL file read the same way, whose airports are not counted:
//                          MSFS 2020's navigation data, read for its fixes
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace korvalin {
namespace {

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
int32_t I32(const unsigned char* p) { return static_cast<int32_t>(U32(p)); }

bool ReadAt(int fd, void* buffer, size_t count, uint64_t offset) {
  return pread(fd, buffer, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
}

std::string ReadWhole(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
  close(fd);
  return bytes;
}

std::string Trim(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && (s[first] == ' ' || s[first] == '\t')) ++first;
  while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t')) --last;
  return s.substr(first, last - first);
}

// The Local= folders of the [Area.NNN] sections that say Active=TRUE.
std::vector<std::string> ActiveFolders(const std::string& cfg) {
  std::vector<std::string> folders;
  bool inArea = false, active = false;
  std::string local;
  auto finish = [&] {
    if (inArea && active && !local.empty()) folders.push_back(local);
    inArea = active = false;
    local.clear();
  };
  size_t start = 0;
  while (start < cfg.size()) {
    size_t end = cfg.find_first_of("\r\n", start);
    if (end == std::string::npos) end = cfg.size();
    const std::string line = Trim(cfg.substr(start, end - start));
    start = end + 1;
    if (line.empty()) continue;
    if (line[0] == '[') {
      finish();
      inArea = strncasecmp(line.c_str(), "[Area.", 6) == 0;
      continue;
    }
    const size_t eq = line.find('=');
    if (!inArea || eq == std::string::npos) continue;
    const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (strcasecmp(key.c_str(), "Local") == 0) local = value;
    if (strcasecmp(key.c_str(), "Active") == 0) active = value == "TRUE";
  }
  finish();
  return folders;
}

bool IsBgl(const char* name) {
  const size_t n = std::char_traits<char>::length(name);
  return n > 4 && strcasecmp(name + n - 4, ".bgl") == 0;
}

// Where a record's name subrecord starts: after FS9's fixed part, after Prepar3D v5's, or
// after MSFS 2020's.
constexpr uint64_t kFs9Name = 52;
constexpr uint64_t kP3d5Name = 60;
constexpr uint64_t kMsfsName = 68;

// The records of a navigation section (VOR 0x13, NDB 0x17, waypoint 0x22) that a build of a
// simulator with a fix table reads: each subsection's records, which lie together in the
// bytes its header names, in one read. FS9's files are read for airports alone.
bool IsNavSection(uint32_t type) { return type == 0x13 || type == 0x17 || type == 0x22; }

bool ReadNavSection(int fd, const unsigned char* sec, std::vector<unsigned char>& subs,
                    std::vector<unsigned char>& records) {
  const int32_t subCount = I32(sec + 8);
  if (subCount <= 0 || subCount > 1000000) return true;
  subs.resize(static_cast<size_t>(subCount) * 16);
  if (!ReadAt(fd, subs.data(), subs.size(), U32(sec + 12))) return false;
  for (int32_t k = 0; k < subCount; ++k) {
    const uint32_t bytes = U32(subs.data() + k * 16 + 12);
    if (bytes == 0 || bytes > (64u << 20)) continue;
    records.resize(bytes);
    if (!ReadAt(fd, records.data(), bytes, U32(subs.data() + k * 16 + 8))) return false;
  }
  return true;
}

long ReadAirports(int fd, uint64_t nameAt) {
  unsigned char header[24];
  if (!ReadAt(fd, header, sizeof header, 0) || U16(header) != 0x0201) return 0;
  const int32_t sectionCount = I32(header + 20);
  if (sectionCount <= 0 || sectionCount > 100000) return 0;
  std::vector<unsigned char> sections(static_cast<size_t>(sectionCount) * 20);
  if (!ReadAt(fd, sections.data(), sections.size(), 56)) return 0;
  long airports = 0;
  std::vector<unsigned char> subs;
  unsigned char record[kMsfsName + 6];
  const size_t recordBytes = static_cast<size_t>(nameAt + 6);
  char name[256];
  std::vector<unsigned char> navRecords;
  for (int32_t s = 0; s < sectionCount; ++s) {
    const unsigned char* sec = sections.data() + s * 20;
    if (nameAt != kFs9Name && IsNavSection(U32(sec))) {
      if (!ReadNavSection(fd, sec, subs, navRecords)) return airports;
      continue;
    }
    if (sec[0] != 3) continue;
    const int32_t subCount = I32(sec + 8);
    if (subCount <= 0 || subCount > 1000000) continue;
    subs.resize(static_cast<size_t>(subCount) * 16);
    if (!ReadAt(fd, subs.data(), subs.size(), U32(sec + 12))) return airports;
    for (int32_t k = 0; k < subCount; ++k) {
      const int32_t records = I32(subs.data() + k * 16 + 4);
      uint64_t at = U32(subs.data() + k * 16 + 8);
      for (int32_t r = 0; r < records; ++r) {
        if (!ReadAt(fd, record, recordBytes, at)) return airports;
        if (U16(record + nameAt) == 0x19) {
          const int32_t nameSize = I32(record + nameAt + 2) - 6;
          if (nameSize > 0 && nameSize <= static_cast<int32_t>(sizeof name) &&
              !ReadAt(fd, name, static_cast<size_t>(nameSize), at + recordBytes))
            return airports;
        }
        ++airports;
        const int32_t size = I32(record + 2);
        if (size <= 0) return airports;
        at += static_cast<uint64_t>(size);
      }
    }
  }
  return airports;
}

struct Totals {
  long files = 0;
  long airports = 0;
};

// The BGL file open as `fd`, which it closes; nothing when it could not be opened.
void ReadBgl(int fd, uint64_t nameAt, Totals& totals) {
  if (fd < 0) return;
  ++totals.files;
  totals.airports += ReadAirports(fd, nameAt);
  close(fd);
}

// Every BGL file of the folder.
void ReadBglFolder(const std::string& folder, uint64_t nameAt, Totals& totals) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = readdir(dir))
    if (IsBgl(e->d_name)) ReadBgl(openat(dirfd(dir), e->d_name, O_RDONLY | O_CLOEXEC), nameAt, totals);
  closedir(dir);
}

// The active areas of the scenery.cfg at `cfgPath`, below `root`; false when it cannot be read.
bool ReadSceneryCfg(const std::string& cfgPath, const std::string& root, uint64_t nameAt, Totals& totals) {
  const std::string cfg = ReadWhole(cfgPath);
  if (cfg.empty()) {
    std::fprintf(stderr, "korvalin-bench-floor: cannot read %s\n", cfgPath.c_str());
    return false;
  }
  for (std::string local : ActiveFolders(cfg)) {
    for (char& c : local)
      if (c == '\\') c = '/';
    ReadBglFolder(root + "/" + local + "/scenery", nameAt, totals);
  }
  return true;
}

void ListFolder(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (readdir(dir)) {
  }
  closedir(dir);
}

// The second form: what the list names, in its order.
bool ReadListed(const std::string& listPath, Totals& totals) {
  const std::string list = ReadWhole(listPath);
  const size_t slash = listPath.rfind('/');
  const std::string base = slash == std::string::npos ? "." : listPath.substr(0, slash);
  uint64_t nameAt = kP3d5Name;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    const std::string line = list.substr(start, end - start);
    start = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    const std::string what = line.substr(0, tab), rest = line.substr(tab + 1);
    const size_t second = rest.find('\t');
    const std::string path = base + "/" + rest.substr(0, second);
    if (what == "records") {
      nameAt = rest == "msfs2020" ? kMsfsName : kP3d5Name;
    } else if (what == "scenery" && second != std::string::npos) {
      if (!ReadSceneryCfg(path, base + "/" + rest.substr(second + 1), nameAt, totals)) return false;
    } else if (what == "read") {
      ReadWhole(path);
    } else if (what == "list") {
      ListFolder(path);
    } else if (what == "area") {
      ReadBglFolder(path, nameAt, totals);
    } else if (what == "bgl" || what == "nav") {
      Totals file;
      ReadBgl(open(path.c_str(), O_RDONLY | O_CLOEXEC), nameAt, file);
      totals.files += file.files;
      if (what == "bgl") totals.airports += file.airports;
    }
  }
  if (list.empty()) std::fprintf(stderr, "korvalin-bench-floor: cannot read %s\n", listPath.c_str());
  return !list.empty();
}

}  // namespace
}  // namespace korvalin

int main(int argc, char** argv) {
  using namespace korvalin;
  const bool listed = argc == 3 && std::string(argv[1]) == "--list";
  if (argc != 2 && !listed) {
    std::fprintf(stderr, "usage: korvalin-bench-floor FS9ROOT\n       korvalin-bench-floor --list FILE\n");
    return 2;
  }
  Totals totals;
  if (listed ? !ReadListed(argv[2], totals)
             : !ReadSceneryCfg(std::string(argv[1]) + "/scenery.cfg", argv[1], kFs9Name, totals))
    return 1;
  std::printf("files: %ld, airports: %ld\n", totals.files, totals.airports);
  return 0;
}
