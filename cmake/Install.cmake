# cmake --install: the four libraries, the command, the public headers (the
# records and operations of host/, as <svgfilter/NAME.h>), the manual page,
# bash completion, a pkg-config file and a CMake package, so that a host
# program can find and link the filter:
#   find_package(SvgFilter 1.4) then target_link_libraries(app SvgFilter::SvgFilter)
#   or: cc app.c $(pkg-config --cflags --libs svgfilter)
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(SVGF_INCLUDE_SUBDIR ${CMAKE_INSTALL_INCLUDEDIR}/svgfilter)
set(SVGF_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/SvgFilter)

# The shared libraries carry the project's version: the soname has the major
# number (libqfsvg14n.so.1), the file major.minor.patch.
set_target_properties(qfsvg14n qikrn14n qvkrn14n qifil14n PROPERTIES
  VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})

# One target for hosts: the filter and every host library, with the headers.
add_library(svgf_package INTERFACE)
target_link_libraries(svgf_package INTERFACE svgf_host qfsvg14n qikrn14n qvkrn14n qifil14n)
set_target_properties(svgf_package PROPERTIES EXPORT_NAME SvgFilter)
add_library(SvgFilter::SvgFilter ALIAS svgf_package)

# In the build tree the headers are seen as installed, <svgfilter/NAME.h>,
# for the C example built and run by the tests.
set(SVGF_PUBLIC_INCLUDE ${CMAKE_BINARY_DIR}/public-include)
file(MAKE_DIRECTORY ${SVGF_PUBLIC_INCLUDE})
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/host ${SVGF_PUBLIC_INCLUDE}/svgfilter SYMBOLIC)

# Installed programs and libraries find the project's libraries beside them.
set_target_properties(qfsvg14n qikrn14n qvkrn14n qifil14n PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(svgfilter PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS svgf_host svgf_package qfsvg14n qikrn14n qvkrn14n qifil14n
        EXPORT SvgFilterTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS svgfilter RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
file(GLOB SVGF_PUBLIC_HEADERS ${PROJECT_SOURCE_DIR}/host/*.h)
install(FILES ${SVGF_PUBLIC_HEADERS} DESTINATION ${SVGF_INCLUDE_SUBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/tools/svgfilter/svgfilter.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/tools/svgfilter/svgfilter.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME svgfilter)

install(EXPORT SvgFilterTargets NAMESPACE SvgFilter:: DESTINATION ${SVGF_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/SvgFilterConfig.cmake.in
  ${CMAKE_BINARY_DIR}/SvgFilterConfig.cmake INSTALL_DESTINATION ${SVGF_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/SvgFilterConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/SvgFilterConfig.cmake
        ${CMAKE_BINARY_DIR}/SvgFilterConfigVersion.cmake DESTINATION ${SVGF_CMAKE_DIR})

# The pkg-config file names its prefix relative to where it lies, so that the
# tree works wherever it is installed (--prefix at install time included).
file(RELATIVE_PATH SVGF_PC_UP /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
set(SVGF_PC_PREFIX "\${pcfiledir}/${SVGF_PC_UP}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/svgfilter.pc.in ${CMAKE_BINARY_DIR}/svgfilter.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/svgfilter.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
