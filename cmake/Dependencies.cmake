find_package(Qt6 6.4 REQUIRED COMPONENTS Core DBus Gui Multimedia Network Widgets Xml)
find_package(Qt6Keychain REQUIRED)
find_package(ZLIB REQUIRED)
find_package(LibLZMA REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FFmpeg REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswresample libswscale)
pkg_check_modules(SpeexDsp REQUIRED IMPORTED_TARGET speexdsp)
# Only linked: its compile flags would not match the precompiled headers, and its headers need no folder of their own.
pkg_check_modules(Pulse REQUIRED libpulse)
pkg_check_modules(Espeak REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
