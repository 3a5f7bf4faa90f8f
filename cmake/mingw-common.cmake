# Shared by the MinGW-w64 cross toolchains (POSIX thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${KORVALIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORVALIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KORVALIN_MINGW}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KORVALIN_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The programs must start on a bare Windows: no MinGW runtime DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Tests run under Wine, in the prefix that scripts/test.sh prepares.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh")
# GCC 12 warns about std::string concatenation that cannot overlap (its bug 105329).
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
