# Read by cpack when it starts (CPACK_PROJECT_CONFIG_FILE): the package's maintainer, taken
# from the environment as Debian's own tools take it, DEBFULLNAME and DEBEMAIL (else NAME and
# EMAIL; an address written "Name <address>" brings its own name). Without both a name and an
# address the package names the project's developers at an address that reaches no one, to
# be set before a package leaves the project's hands.
set(fwgt_name "$ENV{DEBFULLNAME}")
if(fwgt_name STREQUAL "")
  set(fwgt_name "$ENV{NAME}")
endif()
set(fwgt_email "$ENV{DEBEMAIL}")
if(fwgt_email STREQUAL "")
  set(fwgt_email "$ENV{EMAIL}")
endif()
if(fwgt_email MATCHES "^(.*[^ ]) *<([^<>]*)>$")
  if(fwgt_name STREQUAL "")
    set(fwgt_name "${CMAKE_MATCH_1}")
  endif()
  set(fwgt_email "${CMAKE_MATCH_2}")
endif()
if(fwgt_name STREQUAL "" OR fwgt_email STREQUAL "")
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "FetchwrightCompendium developers <fwgt@fetchwright.invalid>")
else()
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${fwgt_name} <${fwgt_email}>")
endif()
