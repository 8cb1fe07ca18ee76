# Each library exports its own headers and nothing else, under the path of its
# folder ("transforms/zoom.h", "restore/reference/fitness.h"): a folder of links
# in the build tree stands for the source folder, so a library reaches another's
# headers only when it links that library, and the build holds the layering.
# The links are made one per header, so that a subfolder that is a library of
# its own is not exported with its parent. A header added to the folder is
# picked up at the next build.
function(zub_export_headers target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" module ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${module})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS headers)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
