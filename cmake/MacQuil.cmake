# Helpers shared by every folder's CMakeLists.

# mq_library(<folder> LIBS ...): the library target mq_<folder> from every
# source and header of src/<folder>.
function(mq_library folder)
  cmake_parse_arguments(ARG "" "" "LIBS;EXTRA_SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  add_library(mq_${folder} STATIC ${sources} ${ARG_EXTRA_SOURCES})
  target_include_directories(mq_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(mq_${folder} PUBLIC ${ARG_LIBS})
  target_precompile_headers(mq_${folder} PRIVATE <QString> <QVariant> <QList> <QDateTime>)
endfunction()

# mq_test(<folder> LIBS ...): one GoogleTest executable <folder>_tests from
# every source of tests/<folder>, every case visible to ctest.
function(mq_test folder)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/tests/${folder}/*.h)
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/tests/${folder}/${excluded})
  endforeach()
  set(name ${folder}_tests)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock mq_testsupport)
  target_precompile_headers(${name} PRIVATE <QString> <QVariant> <QList> <QDateTime> <gtest/gtest.h>)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
