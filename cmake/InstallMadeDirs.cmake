# Run by `cmake --install` before anything is in place: notes each folder of the install that
# is not there yet (and each missing folder above it), adding to the notes of earlier installs,
# so that uninstall.cmake removes the folders an install made and no others. Given
# tarnwick_dirs (the install's folders, under the prefix unless absolute) and tarnwick_record
# (the notes' file).
set(made)
if(EXISTS "${tarnwick_record}")
  file(STRINGS "${tarnwick_record}" made)
endif()
foreach(dir IN LISTS tarnwick_dirs)
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_INSTALL_PREFIX}/${dir}")
  endif()
  # Noted as the manifest notes files: without DESTDIR, which uninstall.cmake adds again.
  while(NOT EXISTS "$ENV{DESTDIR}${dir}")
    list(APPEND made "${dir}")
    get_filename_component(parent "${dir}" DIRECTORY)
    if(parent STREQUAL dir OR parent STREQUAL "")
      break()
    endif()
    set(dir "${parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" text)
file(WRITE "${tarnwick_record}" "${text}\n")
