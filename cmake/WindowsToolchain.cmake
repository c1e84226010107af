# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (GCC, posix threads) against the Windows kit
# that scripts/windows-kit builds (Qt, QtKeychain, simdjson, QCoro's headers, libmpv and FFmpeg).
#
# The kit is the folder named by the environment variable VESK_WINDOWS_KIT; else the kit this file
# belongs to, when it is the kit's own copy; else the place scripts/windows-kit builds it by default.
# Nothing else is looked for on the Linux side: packages, libraries and headers come from the kit and
# the MinGW-w64 tree only, the build tools (moc, rcc, qmlcachegen, qsb) from Debian's Qt 6.4.

# The kit's layout version: scripts/windows-kit reads it from here, and a new number builds a new kit.
set(VESK_WINDOWS_KIT_VERSION 1)

if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Windows")
  # Built on Windows itself (in MSYS2's MinGW-w64 shell): its compiler, Qt and libraries serve as they are.
  return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(DEFINED ENV{VESK_WINDOWS_KIT} AND NOT "$ENV{VESK_WINDOWS_KIT}" STREQUAL "")
  set(VESK_WINDOWS_KIT "$ENV{VESK_WINDOWS_KIT}")
elseif(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../../.vesk-windows-kit")
  get_filename_component(VESK_WINDOWS_KIT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(VESK_WINDOWS_KIT "$ENV{XDG_CACHE_HOME}/vesk-tv/windows-kit-${VESK_WINDOWS_KIT_VERSION}")
else()
  set(VESK_WINDOWS_KIT "$ENV{HOME}/.cache/vesk-tv/windows-kit-${VESK_WINDOWS_KIT_VERSION}")
endif()
if(NOT EXISTS "${VESK_WINDOWS_KIT}/.vesk-windows-kit")
  message(FATAL_ERROR "No Windows kit in ${VESK_WINDOWS_KIT}: scripts/windows-kit builds one, "
                      "or set VESK_WINDOWS_KIT to the folder of an unpacked kit")
endif()

set(CMAKE_FIND_ROOT_PATH "${VESK_WINDOWS_KIT}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's tools run on the build machine: Debian's own Qt 6.4.2, the version the kit's Qt is built from.
set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Qt's CMake files for the build machine")

# pkg-config sees the kit's .pc files only (they name their folder relative to themselves).
set(ENV{PKG_CONFIG_LIBDIR} "${VESK_WINDOWS_KIT}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})
