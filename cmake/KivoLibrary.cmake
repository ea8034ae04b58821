# kivo_library(NAME DIR [DEPS ...]): a static library of every .cc file in DIR
# (not recursive), or an interface library while DIR has no sources yet.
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
endfunction()

# kivo_test_dir(DIR LIBS ...): one GoogleTest executable per DIR/*_test.cc,
# registered with CTest test by test. Separate executables keep one
# unfinished test file from stopping the others from building.
function(kivo_test_dir dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cc)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/testing/*.cc)
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    string(REPLACE "/" "_" target "${dir}_${name}")
    add_executable(${target} ${src} ${support})
    target_link_libraries(${target} PRIVATE ${ARGN} GTest::gmock_main GTest::gtest GTest::gmock)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "KIVO_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
