# The libraries Tamrel uses, all from Debian's packages, found once for the
# whole project. Each is an imported or interface target that a folder links
# when it uses it.

# Header-only libraries: stb's PNG writer and reader (libstb-dev) and
# nlohmann-json. A cross build (Windows, the web page) compiles the very same
# headers, taken from the build machine through a folder of links that holds
# them alone: the machine's /usr/include must not stand before the cross
# compiler's own headers.
set(TAMREL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
function(tamrel_link_host_headers)
  file(MAKE_DIRECTORY ${TAMREL_HOST_HEADERS})
  foreach(folder ${ARGN})
    if(NOT IS_DIRECTORY /usr/include/${folder})
      message(FATAL_ERROR "/usr/include/${folder} is missing (nlohmann-json3-dev, libstb-dev, libboost-dev)")
    endif()
    file(CREATE_LINK /usr/include/${folder} ${TAMREL_HOST_HEADERS}/${folder} SYMBOLIC)
  endforeach()
endfunction()

add_library(tamrel_json INTERFACE)
# Boost's header-only libraries (libboost-dev): Multiprecision's integers,
# which the exact predicates fall back on. Everywhere, the web page and the
# npm package included.
add_library(tamrel_boost INTERFACE)
# The web page is the program alone, whose libraries need nothing from outside
# (the toolkit of its window is the browser's) but nlohmann-json, for the
# world files its Explore panel reads and writes.
if(EMSCRIPTEN)
  tamrel_link_host_headers(nlohmann boost)
  target_include_directories(tamrel_json SYSTEM INTERFACE ${TAMREL_HOST_HEADERS})
  target_include_directories(tamrel_boost SYSTEM INTERFACE ${TAMREL_HOST_HEADERS})
  return()
endif()

add_library(tamrel_stb INTERFACE)
if(WIN32)
  tamrel_link_host_headers(nlohmann stb boost)
  target_include_directories(tamrel_stb SYSTEM INTERFACE ${TAMREL_HOST_HEADERS}/stb)
  target_include_directories(tamrel_json SYSTEM INTERFACE ${TAMREL_HOST_HEADERS})
  target_include_directories(tamrel_boost SYSTEM INTERFACE ${TAMREL_HOST_HEADERS})
else()
  find_package(Boost 1.74 REQUIRED)
  target_link_libraries(tamrel_boost INTERFACE Boost::headers)
  find_path(STB_IMAGE_WRITE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
  target_include_directories(tamrel_stb SYSTEM INTERFACE ${STB_IMAGE_WRITE_DIR})
  find_package(nlohmann_json 3 REQUIRED)
  target_link_libraries(tamrel_json INTERFACE nlohmann_json::nlohmann_json)
endif()

# OpenMP, for tamrel-scene's threads. On Windows the compiler's own -fopenmp
# links libgomp statically, as the programs are linked there.
add_library(tamrel_openmp INTERFACE)
if(WIN32)
  target_compile_options(tamrel_openmp INTERFACE -fopenmp)
  target_link_options(tamrel_openmp INTERFACE -fopenmp)
else()
  find_package(OpenMP REQUIRED)
  target_link_libraries(tamrel_openmp INTERFACE OpenMP::OpenMP_CXX)
endif()

# The library's threads and the study's (std::thread).
find_package(Threads REQUIRED)

# The Python module: Debian's python3 and its headers (python3-dev), pybind11
# (pybind11-dev) and, at run time, numpy. Debian's own python3 even where
# another stands before it on the PATH: the installed module is for it.
if(NOT WIN32)
  if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
    set(Python3_EXECUTABLE /usr/bin/python3)
  endif()
  find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter Development.Module)
  find_package(pybind11 2.10 CONFIG REQUIRED)
endif()

# PLplot's C++ interface draws the study's figure (libplplot-dev, with
# plplot-driver-cairo at run time). The Windows build has no PLplot.
if(NOT WIN32)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PLPLOT REQUIRED IMPORTED_TARGET plplot-c++ plplot)
endif()

# The real window: FLTK's core library and X11 (cmake/FindFltkLibrary.cmake).
if(TAMREL_WITH_FLTK)
  find_package(FltkLibrary REQUIRED)
  find_package(X11 REQUIRED)
endif()

if(TAMREL_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TAMREL_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
