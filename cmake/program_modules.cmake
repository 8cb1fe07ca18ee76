# The program's modules: shared libraries it opens itself (dlopen) the first
# time a run needs them, so that the large libraries they bring (Qt's picture
# decoding, the image-processing library's resizes) are mapped only then and
# not at every start.
#
# Installed they are <libdir>/zubgenetico/<name>.so, mode 644, and the programs
# find them relative to themselves (/proc/self/exe), through the path from the
# programs' folder to the modules' folder compiled in (ZUB_MODULE_DIR_FROM_BINDIR,
# relative, so the installation can be unpacked anywhere). In the build tree
# they are built into the same layout under the build folder, which the
# programs one level down (cli/, shell/) reach the same way. The tests and the
# benchmarks, further down, call zub_find_program_modules() in their folder:
# their executables get the modules' folder as a build-tree RUNPATH, among the
# folders openProgramModule tries (platform/program_module.h). The programs get
# none, and installing drops any: an installed program carries no RPATH or
# RUNPATH.
include(GNUInstallDirs)
set(ZUB_MODULE_SUBDIR ${CMAKE_INSTALL_LIBDIR}/zubgenetico)
set(ZUB_MODULE_BUILD_DIR ${CMAKE_BINARY_DIR}/${ZUB_MODULE_SUBDIR})
file(RELATIVE_PATH ZUB_MODULE_DIR_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/zubgenetico)

# For the executables of the calling folder and those below it.
macro(zub_find_program_modules)
  list(APPEND CMAKE_BUILD_RPATH ${ZUB_MODULE_BUILD_DIR})
endmacro()

# zub_add_program_module(TARGET SOURCES...): the module TARGET.so. Only its
# entry (extern "C", default visibility) is visible; it links no library of
# the project, only what it wraps.
function(zub_add_program_module target)
  add_library(${target} MODULE ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${ZUB_MODULE_BUILD_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE zub::build_flags)
  install(TARGETS ${target} LIBRARY DESTINATION ${ZUB_MODULE_SUBDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()
