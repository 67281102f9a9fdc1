# The browser build, configured by emcmake (scripts/build-web; the preset "web"). FreeType comes
# built for WebAssembly from Debian's source (freetype_DIR names its CMake package), GoogleTest
# from Debian's sources, and host tools the build runs (the embedder) run under node.

find_package(freetype CONFIG REQUIRED)
# The target name the desktop's pkg-config gives, so that the libraries link FreeType alike.
add_library(PkgConfig::FREETYPE INTERFACE IMPORTED)
target_link_libraries(PkgConfig::FREETYPE INTERFACE freetype)

# Node 18 and later fetch the module's .wasm by URL, which a file path is not: node runs the
# build's programs with its fetch switched off.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 tarnwick_node)
execute_process(COMMAND ${tarnwick_node} --version OUTPUT_VARIABLE tarnwick_node_version
                OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX MATCH "^v([0-9]+)" _ "${tarnwick_node_version}")
if(CMAKE_MATCH_1 GREATER_EQUAL 18)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${tarnwick_node};--no-experimental-fetch")
endif()

# The test build (scripts/build-web --tests, a tree of its own): the headless suites as node
# programs. The harness runs the program on a thread of its own, so everything is built with
# threads; main runs on a thread too, leaving node's own thread free for the file system calls
# the threads hand it (the tests read their fixtures from the source tree). The memory grows
# as a suite needs it; that JavaScript reading a growing shared memory is slower (em++'s
# warning at every link) does not matter to suites that hardly run any.
if(TARNWICK_TESTS)
  add_compile_options(-pthread)
  add_link_options(-pthread -sPROXY_TO_PTHREAD=1 -sPTHREAD_POOL_SIZE=4 -sNODERAWFS=1
    -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -Wno-pthreads-mem-growth -sENVIRONMENT=node,worker
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/tests/web/library_node_env.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['tw_node_env']")
  set(TARNWICK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${TARNWICK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
