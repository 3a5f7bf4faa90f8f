# The 32-bit Windows programs that pilots run.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KORVALIN_MINGW i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
