# Helpers shared by every source folder.

# One static library per folder, from the folder's own *.cpp files (sub-folders are separate targets).
function(kt_folder_library target)
  cmake_parse_arguments(L "" "" "LINK;PRIVATE_LINK" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src MATCHES "\\.cpp")
    # A folder that has no sources yet.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${L_LINK})
    return()
  endif()
  add_library(${target} STATIC ${_src})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${L_LINK} PRIVATE ${L_PRIVATE_LINK})
endfunction()

set(KT_LSAN_SUPP ${PROJECT_SOURCE_DIR}/tools/lsan.supp)

# The test program of a folder: every tests/*.cpp, registered with CTest test by test.
#   GUI: a QApplication exists for the whole run (widget tests).
#   GL:  the program creates GL contexts; Mesa's leaks cannot be suppressed by name, so leak checks are off.
#   PROPERTIES: further CTest properties of every test (RESOURCE_LOCK for tests that share the display's input).
#   DIR: the folder of the test sources, relative to the current one (tests unless given).
function(kt_folder_tests target)
  if(NOT KT_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "GUI;GL" "DIR" "LINK;ENV;PROPERTIES" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR tests)
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  set(_exe ${target}_tests)
  add_executable(${_exe} ${_src})
  target_link_libraries(${_exe} PRIVATE ${T_LINK} GTest::gtest GTest::gmock)
  if(T_GUI OR T_GL)
    target_link_libraries(${_exe} PRIVATE kt_gui_test_main Qt6::Test)
  else()
    target_link_libraries(${_exe} PRIVATE GTest::gtest_main)
  endif()
  target_sources(${_exe} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestTempDir.cpp)
  set_target_properties(${_exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The test sources themselves need no optimising: under the sanitizers it is most of their
  # compile time, while the code they drive keeps the build's own level.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_compile_options(${_exe} PRIVATE -O0)
  endif()
  target_compile_definitions(${_exe} PRIVATE
    KT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/data"
    KT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KT_DIST_DIR="${KT_DIST_DIR}"
    KT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_GL)
    set(_leaks 0)
  else()
    set(_leaks 1)
  endif()
  if(KT_SANITIZE)
    target_sources(${_exe} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerOptions.cpp)
    target_compile_definitions(${_exe} PRIVATE KT_DETECT_LEAKS=${_leaks} KT_LSAN_SUPP="${KT_LSAN_SUPP}")
  endif()
  # Qt is not instrumented: the sanitizer leaves out what its libraries call (their own threads
  # hand memory over by atomics it cannot see); our code stays checked.
  if(KT_TSAN)
    list(APPEND T_ENV "TSAN_OPTIONS=ignore_noninstrumented_modules=1")
  endif()
  # The installation tree is checked after the tests (the dist fixture of the root CMakeLists).
  if(T_ENV)
    set(_props PROPERTIES ENVIRONMENT "${T_ENV}" TIMEOUT 120 FIXTURES_REQUIRED dist)
  else()
    set(_props PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED dist)
  endif()
  gtest_discover_tests(${_exe}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    TEST_PREFIX "${target}."
    ${_props} ${T_PROPERTIES})
endfunction()

# Data files that the system reads in the binary INI form are kept as text in data/ and listed in
# data/binary-ini.list ("<text source> <binary destination>", both relative to data/ and dist/).
function(kt_finish_binary_ini)
  set(_list ${PROJECT_SOURCE_DIR}/data/binary-ini.list)
  if(NOT EXISTS ${_list} OR NOT TARGET ini2bin)
    return()
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_list})
  file(STRINGS ${_list} _lines REGEX "^[^#].*[^ ]")
  set(_outputs "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "[ \t]+" ";" _pair "${_line}")
    list(GET _pair 0 _src)
    list(GET _pair 1 _dst)
    set(_in ${PROJECT_SOURCE_DIR}/data/${_src})
    set(_out ${KT_DIST_DIR}/${_dst})
    get_filename_component(_outdir ${_out} DIRECTORY)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}
      COMMAND ini2bin ${_in} ${_out}
      DEPENDS ${_in} ini2bin
      COMMENT "Binary INI ${_dst}")
    list(APPEND _outputs ${_out})
  endforeach()
  add_custom_target(dist_binary_ini ALL DEPENDS ${_outputs})
  add_dependencies(dist_binary_ini dist_data)
endfunction()

# Language files and tip files: UTF-8 in data/common/lang and data/common/help, CP936 in
# dist/common, as the programs read them.
function(kt_language_files)
  file(GLOB _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/common/lang/*.ini ${PROJECT_SOURCE_DIR}/data/common/help/*.tip)
  set(_outputs "")
  foreach(_in IN LISTS _files)
    get_filename_component(_name ${_in} NAME)
    get_filename_component(_folder ${_in} DIRECTORY)
    get_filename_component(_folder ${_folder} NAME)
    set(_out ${KT_DIST_COMMON}/${_folder}/${_name})
    # Language files are INI text whose keys must not repeat; tip files are lines of text.
    set(_check "")
    if(_name MATCHES "\\.ini$")
      set(_check COMMAND ${CMAKE_COMMAND} -DFILE=${_in} -P ${PROJECT_SOURCE_DIR}/tools/CheckLanguageKeys.cmake)
    endif()
    add_custom_command(OUTPUT ${_out}
      ${_check}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KT_DIST_COMMON}/${_folder}
      COMMAND iconv -f UTF-8 -t CP936 -o ${_out} ${_in}
      DEPENDS ${_in} ${PROJECT_SOURCE_DIR}/tools/CheckLanguageKeys.cmake
      COMMENT "Text file ${_folder}/${_name} (CP936)")
    list(APPEND _outputs ${_out})
  endforeach()
  add_custom_target(dist_language ALL DEPENDS ${_outputs})
endfunction()

# Other text data files that the programs read in CP936 (catalogues, tips, fault libraries with
# Chinese texts): kept in data/ as UTF-8 under their name plus ".utf8" and installed without it.
function(kt_cp936_files)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*.utf8)
  set(_outputs "")
  foreach(_in IN LISTS _files)
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/data ${_in})
    string(REGEX REPLACE "\\.utf8$" "" _rel "${_rel}")
    set(_out ${KT_DIST_DIR}/${_rel})
    get_filename_component(_outdir ${_out} DIRECTORY)
    add_custom_command(OUTPUT ${_out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_outdir}
      COMMAND iconv -f UTF-8 -t CP936 -o ${_out} ${_in}
      DEPENDS ${_in}
      COMMENT "CP936 text ${_rel}")
    list(APPEND _outputs ${_out})
  endforeach()
  add_custom_target(dist_cp936 ALL DEPENDS ${_outputs})
endfunction()

# A shared library that shows only what it marks for export: hidden symbols, the static libraries
# it is built from kept inside, nothing left undefined, versioned by the project.
#   kt_exports_only(<target>)
function(kt_exports_only target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if(NOT KT_FUZZ)
    # Under libFuzzer the sanitizer runtime lives in the program, not in the library.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# Version information of a deliverable, from the project version: a text resource in the ELF
# section ".kt_version" that CFileVersionInfo (common/FileVersionInfo.h) reads back.
#   kt_version_info(<target> [DESCRIPTION text] [COMMENTS text])
set(KT_COMPANY_NAME "KTMAC Project" CACHE STRING "Company name in the version information")
set(KT_PRODUCT_NAME "KTMAC" CACHE STRING "Product name in the version information")
function(kt_version_info target)
  cmake_parse_arguments(V "" "DESCRIPTION;COMMENTS" "" ${ARGN})
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "EXECUTABLE")
    set(_filetype 1)
  elseif(_type STREQUAL "SHARED_LIBRARY" OR _type STREQUAL "MODULE_LIBRARY")
    set(_filetype 2)
  else()
    message(FATAL_ERROR "kt_version_info: ${target} is neither a program nor a shared library")
  endif()
  foreach(_part MAJOR MINOR PATCH TWEAK)
    set(_${_part} "${PROJECT_VERSION_${_part}}")
    if(_${_part} STREQUAL "")
      set(_${_part} 0)
    endif()
  endforeach()
  math(EXPR _high "(${_MAJOR} << 16) | ${_MINOR}" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR _low "(${_PATCH} << 16) | ${_TWEAK}" OUTPUT_FORMAT HEXADECIMAL)
  set(KTV_FIXED "0xFEEF04BD 0x00010000 ${_high} ${_low} ${_high} ${_low} 0x3F 0 0 ${_filetype} 0 0 0")
  set(KTV_VERSION "${_MAJOR}.${_MINOR}.${_PATCH}.${_TWEAK}")
  string(TIMESTAMP _year "%Y" UTC)
  set(KTV_COPYRIGHT "Copyright (C) ${_year} ${KT_COMPANY_NAME}")
  set(KTV_COMPANY "${KT_COMPANY_NAME}")
  set(KTV_PRODUCT "${KT_PRODUCT_NAME}")
  set(KTV_NAME "${target}")
  set(KTV_DESCRIPTION "${V_DESCRIPTION}")
  if(KTV_DESCRIPTION STREQUAL "")
    set(KTV_DESCRIPTION "${target}")
  endif()
  set(KTV_COMMENTS "${V_COMMENTS}")
  foreach(_v KTV_COPYRIGHT KTV_COMPANY KTV_PRODUCT KTV_NAME KTV_DESCRIPTION KTV_COMMENTS)
    string(REPLACE "\\" "\\\\" ${_v} "${${_v}}")
    string(REPLACE "\"" "\\\"" ${_v} "${${_v}}")
  endforeach()
  set(_template [=[
/* Version information, generated by kt_version_info. */
__attribute__((section(".kt_version"), used)) static const char kt_version_info[] =
    "KTVERSIONINFO\n"
    "\\=@KTV_FIXED@\n"
    "\\VarFileInfo\\Translation=0x03A80804\n"
    "@SFI@CompanyName=@KTV_COMPANY@\n"
    "@SFI@FileDescription=@KTV_DESCRIPTION@\n"
    "@SFI@FileVersion=@KTV_VERSION@\n"
    "@SFI@InternalName=@KTV_NAME@\n"
    "@SFI@LegalCopyright=@KTV_COPYRIGHT@\n"
    "@SFI@OriginalFileName=$<TARGET_FILE_NAME:@KTV_NAME@>\n"
    "@SFI@ProductName=@KTV_PRODUCT@\n"
    "@SFI@ProductVersion=@KTV_VERSION@\n"
    "@SFI@Comments=@KTV_COMMENTS@\n"
    "@SFI@LegalTrademarks=\n"
    "@SFI@PrivateBuild=\n"
    "@SFI@SpecialBuild=\n";
]=])
  # Simplified Chinese, code page 936: the language and code page of the system's texts.
  set(SFI "\\\\StringFileInfo\\\\080403A8\\\\")
  string(CONFIGURE "${_template}" _content @ONLY)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version_info.c)
  file(GENERATE OUTPUT ${_out} CONTENT "${_content}")
  target_sources(${target} PRIVATE ${_out})
endfunction()
