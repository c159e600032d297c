# Finds FLTK 1.3's core library and headers and defines the imported target
# Fltk::Fltk. Debian's own FLTK CMake files import every FLTK tool and library
# and stop when one of them is missing (fluid is only a recommendation of
# libfltk1.3-dev), and they call dpkg-architecture; the program needs neither,
# only the library and the X11 headers that <FL/x.H> includes.
find_path(FLTK_LIBRARY_INCLUDE_DIR FL/Fl.H PATH_SUFFIXES fltk)
find_library(FLTK_LIBRARY_PATH NAMES fltk)
find_package(X11 QUIET)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(FltkLibrary
  REQUIRED_VARS FLTK_LIBRARY_PATH FLTK_LIBRARY_INCLUDE_DIR X11_FOUND)

if(FltkLibrary_FOUND AND NOT TARGET Fltk::Fltk)
  add_library(Fltk::Fltk UNKNOWN IMPORTED)
  set_target_properties(Fltk::Fltk PROPERTIES
    IMPORTED_LOCATION "${FLTK_LIBRARY_PATH}"
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK_LIBRARY_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES X11::X11)
endif()
mark_as_advanced(FLTK_LIBRARY_INCLUDE_DIR FLTK_LIBRARY_PATH)
