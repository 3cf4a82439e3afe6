# Run by CPack between staging the install and packing it: Debian wants the
# manual pages and the changelog compressed, with no time stamp in them so
# that the package is the same on every build.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
message(STATUS "staged at ${root}")
file(GLOB compress "${root}/share/man/man*/*.[0-9]" "${root}/share/doc/quillory/changelog")
if(NOT compress)
  message(FATAL_ERROR "no manual page or changelog in ${root}")
endif()
foreach(file IN LISTS compress)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${file}: ${failed}")
  endif()
endforeach()
