# Each layer of the pipeline finds headers only in its own folder and in the
# folders of the layers below it. The build enforces this: a target's include
# path is a view of the source tree, made of links to exactly the folders it
# may see, so an include of a layer above (or beside) fails to compile.
#
# base/ is below every layer: header-only helpers each layer shares (ASCII
# tests, number truncation, the guard, the pen dashes, the owned drawing).
# The ones that speak of statuses or records also read host/, so a layer that
# does not see host/ (xml, the effects) uses only the plain ones.

# svgf_sees(TARGET FOLDER...): TARGET's sources see only FOLDER... (paths
# relative to the project root, such as "svgdoc" or "hostlib/imaging").
function(svgf_sees target)
  set(view ${CMAKE_BINARY_DIR}/include-views/${target})
  file(REMOVE_RECURSE ${view})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
      message(FATAL_ERROR "svgf_sees(${target}): no folder ${folder}")
    endif()
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${view}/${folder} SYMBOLIC)
  endforeach()
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${view}>)
  else()
    target_include_directories(${target} PRIVATE ${view})
  endif()
endfunction()
