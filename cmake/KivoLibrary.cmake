# kivo_publish_room(TARGET ROOM): makes the headers of ROOM (a folder of the
# source tree, e.g. "morse" or "morse/sdl") reachable as "ROOM/name.h" for
# TARGET and for every target that links it, and for nothing else. The build
# keeps one include tree per library under build/rooms/<target>/ holding a
# link for each header directly in ROOM (not in its sub-folders: morse/sdl is
# a room of its own, so linking kivo_morse does not reach morse/sdl/*.h). A
# library that does not link a room cannot include its headers: the layers
# are checked by the compiler, and scripts/check-layers reads the same links
# from the CMake files to name the offending line.
function(kivo_publish_room target room)
  set(tree ${CMAKE_BINARY_DIR}/rooms/${target})
  file(MAKE_DIRECTORY ${tree}/${room})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${room}/*.h)
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    if(NOT EXISTS ${tree}/${room}/${name})
      file(CREATE_LINK ${header} ${tree}/${room}/${name} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${tree})
  else()
    target_include_directories(${target} PUBLIC ${tree})
  endif()
endfunction()

# kivo_library(NAME DIR [DEPS ...]): a static library of every .cc file in DIR
# (not recursive), or an interface library while DIR has no sources yet. The
# library publishes DIR's headers (kivo_publish_room) and links DEPS
# publicly: list only the rooms the library's own code includes. These links
# are the one statement of the layers: a room may include the rooms its
# library reaches through them, and scripts/check-layers reads them from here.
function(kivo_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cc)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cc$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  file(RELATIVE_PATH room ${CMAKE_SOURCE_DIR} ${dir})
  kivo_publish_room(${name} ${room})
endfunction()

# kivo_test_dir(DIR LIBS ...): one GoogleTest executable per DIR/*_test.cc,
# registered with CTest test by test. Separate executables keep one
# unfinished test file from stopping the others from building. Tests may
# include any room and the shared test support (tests/testing/).
function(kivo_test_dir dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cc)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/testing/*.cc)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    string(REPLACE "/" "_" target "${dir}_${name}")
    add_executable(${target} ${src} ${support})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARGN} kivo_test_support
                          GTest::gmock_main GTest::gtest GTest::gmock)
    # Sessions a test plays are recorded in the practice history: never in
    # the home folder of whoever runs the tests.
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT
                         "KIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR};XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/${target}")
  endforeach()
endfunction()
