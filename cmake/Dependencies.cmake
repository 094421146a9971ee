# The libraries we call. Each is a Debian package named in scripts/packages.txt.

find_package(Threads REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg Network SerialPort Multimedia PrintSupport Test)
find_package(fmt REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_program(FLATC flatc REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(GDAL REQUIRED IMPORTED_TARGET gdal)
pkg_check_modules(GEOS REQUIRED IMPORTED_TARGET geos)
pkg_check_modules(GeographicLib REQUIRED IMPORTED_TARGET geographiclib)
pkg_check_modules(PROJ REQUIRED IMPORTED_TARGET proj)
pkg_check_modules(Minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(Crypto REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(Jsoncpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(Xcb REQUIRED IMPORTED_TARGET xcb)

# libtcd reads the harmonics files of the published tide data; it has no pkg-config file.
find_path(TCD_INCLUDE_DIR tcd.h REQUIRED)
find_library(TCD_LIBRARY tcd REQUIRED)
add_library(Tcd::Tcd UNKNOWN IMPORTED)
set_target_properties(Tcd::Tcd PROPERTIES IMPORTED_LOCATION ${TCD_LIBRARY} INTERFACE_INCLUDE_DIRECTORIES ${TCD_INCLUDE_DIR})

# ecCodes reads the forecasts: the weather centres' own GRIB decoder. Debian's pkg-config file names an include
# folder that is not there, so the header and library are looked for instead.
find_path(ECCODES_INCLUDE_DIR eccodes.h REQUIRED)
find_library(ECCODES_LIBRARY eccodes REQUIRED)
add_library(Eccodes::Eccodes UNKNOWN IMPORTED)
set_target_properties(Eccodes::Eccodes PROPERTIES IMPORTED_LOCATION ${ECCODES_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${ECCODES_INCLUDE_DIR})
