# pusulam_library(NAME folder DEPS ... )
# Builds every .cpp of the calling folder except *_test.cpp into the library
# pusulam_<folder>, and the *_test.cpp files into the test binary <folder>_test.
function(pusulam_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(tests)
    list(REMOVE_ITEM sources ${tests})
  endif()
  add_library(pusulam_${folder} STATIC ${sources})
  target_include_directories(pusulam_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(pusulam_${folder} PUBLIC ${ARG_DEPS})
  if(tests)
    add_executable(${folder}_test ${tests})
    target_link_libraries(${folder}_test PRIVATE pusulam_${folder} ${ARG_TEST_DEPS}
                          GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${folder}_test DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300)
  endif()
endfunction()
