# Shared CMake helpers.

# tarnwick_library(NAME DIRS dir... [LIBS lib...])
# A library made of every .cpp in the given folders (relative to the caller).
function(tarnwick_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# tarnwick_test(NAME SOURCES src... [LIBS lib...] [TIMEOUT seconds])
# The one way a test target is declared: a GoogleTest binary registered with CTest,
# run on the headless backend with a timeout.
if(TARNWICK_TESTS AND NOT TARGET GTest::gtest)
  find_package(GTest REQUIRED)
endif()
function(tarnwick_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tw_test_support GTest::gtest GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "TARNWICK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# tarnwick_skipped_test(NAME REASON)
# A test that does not apply to this system: ctest shows it skipped, its output says why.
function(tarnwick_skipped_test name reason)
  add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit 77" sh "${reason}")
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# tarnwick_test_folder(DIR [LIBS lib...])
# Every <name>_test.cpp in DIR becomes the test target <folder>_<name>.
function(tarnwick_test_folder dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*_test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(base ${src} NAME_WE)
    tarnwick_test(${dir}_${base} SOURCES ${src} LIBS ${ARG_LIBS})
  endforeach()
endfunction()

# tarnwick_catalogues(DIR OUTPUTS_VAR)
# The compiled catalogue of every language of po/LINGUAS, DIR/<code>.mo, each made by
# msgfmt --check from po/<code>.po; the list of them goes to OUTPUTS_VAR.
function(tarnwick_catalogues dir outputs_var)
  find_program(TARNWICK_MSGFMT msgfmt)
  if(NOT TARNWICK_MSGFMT)
    message(FATAL_ERROR "msgfmt (Debian's gettext) is needed to build the catalogues")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
  tarnwick_languages(codes)
  set(outputs)
  foreach(code IN LISTS codes)
    set(po ${PROJECT_SOURCE_DIR}/po/${code}.po)
    add_custom_command(OUTPUT ${dir}/${code}.mo
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${TARNWICK_MSGFMT} --check --output-file=${dir}/${code}.mo ${po}
      DEPENDS ${po} COMMENT "Compiling the catalogue ${code}" VERBATIM)
    list(APPEND outputs ${dir}/${code}.mo)
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
endfunction()

# tarnwick_languages(CODES_VAR): the codes of po/LINGUAS, in its order.
function(tarnwick_languages codes_var)
  file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS lines)
  set(codes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(REGEX MATCHALL "[^ \t]+" found "${line}")
    list(APPEND codes ${found})
  endforeach()
  set(${codes_var} ${codes} PARENT_SCOPE)
endfunction()
