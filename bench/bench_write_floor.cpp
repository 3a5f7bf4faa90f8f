// korvalin-bench-write-floor PATH BYTES
// korvalin-bench-write-floor --none
//
// The least work a durable replace of a file has to do, with nothing else around it:
// create a temporary beside PATH, write BYTES bytes, flush them to the disk and rename the
// temporary over PATH. The benchmark runs it beside the conversion writing its PLN in the
// same folder, so that the disk's own cost of the replace can be told from the program's.
// --none starts and exits without writing: the same process cost, no replace.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--none") == 0) return 0;
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvalin-bench-write-floor PATH BYTES | --none\n");
    return 2;
  }
  const std::string path = argv[1];
  const std::string temporary = path + ".floor-tmp";
  const std::string bytes(std::strtoul(argv[2], nullptr, 10), 'x');
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                       fsync(fd) == 0 && rename(temporary.c_str(), path.c_str()) == 0;
  if (fd >= 0) close(fd);
  if (!written) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
