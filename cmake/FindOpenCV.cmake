# find_package(OpenCV COMPONENTS core imgproc ...): the library's own package
# file when it is installed (Debian's libopencv-dev, which brings every module
# of the library), else the headers and the shared libraries of the modules
# asked for, which Debian ships one package each (libopencv-core-dev,
# libopencv-imgproc-dev) without a package file. Either way each module is the
# imported target opencv_<module>, and OpenCV_LIBS lists them.
find_package(OpenCV CONFIG QUIET COMPONENTS ${OpenCV_FIND_COMPONENTS})
if(OpenCV_FOUND)
  return()
endif()

find_path(OpenCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4)
set(OpenCV_LIBS)
set(_zub_opencv_missing)
foreach(module IN LISTS OpenCV_FIND_COMPONENTS)
  find_library(OpenCV_${module}_LIBRARY opencv_${module})
  if(OpenCV_${module}_LIBRARY AND OpenCV_INCLUDE_DIR)
    set(OpenCV_${module}_FOUND TRUE)
    if(NOT TARGET opencv_${module})
      add_library(opencv_${module} SHARED IMPORTED)
      set_target_properties(opencv_${module} PROPERTIES
        IMPORTED_LOCATION ${OpenCV_${module}_LIBRARY}
        INTERFACE_INCLUDE_DIRECTORIES ${OpenCV_INCLUDE_DIR})
    endif()
    list(APPEND OpenCV_LIBS opencv_${module})
  else()
    list(APPEND _zub_opencv_missing ${module})
  endif()
endforeach()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OpenCV
  REQUIRED_VARS OpenCV_INCLUDE_DIR
  HANDLE_COMPONENTS
  REASON_FAILURE_MESSAGE "modules not found: ${_zub_opencv_missing}")
set(OpenCV_INCLUDE_DIRS ${OpenCV_INCLUDE_DIR})
unset(_zub_opencv_missing)
