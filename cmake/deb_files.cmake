# Run by cpack -G DEB between staging the install and packing it (CPACK_PRE_BUILD_SCRIPTS):
# what Debian asks of every package beyond the installed files. The program is stripped as
# dh_strip does it, the man page is compressed (man reads it either way), and
# /usr/share/doc/fwgt/ gets the machine-readable copyright file and the changelog, whose last
# line names the package's maintainer. gzip -n keeps no name or time in the file, so the same
# sources give the same package.

set(fwgt_root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_INSTALL_PREFIX}")
set(fwgt_doc "${fwgt_root}/${CPACK_FWGT_DOCDIR}")

function(fwgt_gzip file)
  execute_process(COMMAND gzip -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${file} failed: ${status}")
  endif()
endfunction()

# No symbols and no debug information, nor the compiler's notes (.comment) that nothing reads.
execute_process(COMMAND "${CPACK_FWGT_STRIP}" --remove-section=.comment --remove-section=.note
                        "${fwgt_root}/${CPACK_FWGT_BINDIR}/fwgt" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip fwgt failed: ${status}")
endif()
fwgt_gzip("${fwgt_root}/${CPACK_FWGT_MANDIR}/man1/fwgt.1")
file(COPY_FILE "${CPACK_FWGT_DEB_DIR}/copyright" "${fwgt_doc}/copyright")
file(READ "${CPACK_FWGT_DEB_DIR}/changelog" fwgt_changelog)
string(REPLACE "@MAINTAINER@" "${CPACK_DEBIAN_PACKAGE_MAINTAINER}" fwgt_changelog
       "${fwgt_changelog}")
# A package whose version has no Debian revision is native: its changelog is changelog.gz.
file(WRITE "${fwgt_doc}/changelog" "${fwgt_changelog}")
fwgt_gzip("${fwgt_doc}/changelog")
# Debian's modes whatever the umask and the checkout's own modes were (git archive, say,
# gives 0664).
file(CHMOD "${fwgt_doc}/copyright" "${fwgt_doc}/changelog.gz"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
