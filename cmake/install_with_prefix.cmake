# Run by cmake --install (and by cpack): installs one text file that names the program's and
# the manual's places under the default prefix (/usr/local/bin/fwgt, /usr/local/share/doc/fwgt),
# with this install's places put in.
# Set before it is included: fwgt_source, fwgt_destination (relative to the prefix, or
# absolute), fwgt_bindir, fwgt_docdir (as GNUInstallDirs gives them) and fwgt_stage (a
# directory of the build tree).

function(fwgt_full_path out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    string(REGEX REPLACE "/+$" "" prefix "${CMAKE_INSTALL_PREFIX}")
    set(${out} "${prefix}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

fwgt_full_path(bindir "${fwgt_bindir}")
fwgt_full_path(docdir "${fwgt_docdir}")
fwgt_full_path(destination "${fwgt_destination}")

get_filename_component(name "${fwgt_source}" NAME)
# In a man page a path may break after any of its slashes (\: prints nothing), so that a long
# prefix still fits the line, but is never hyphenated (\%); a hyphen in it stays the one typed.
if(name MATCHES "\\.[1-9]$")
  foreach(dir bindir docdir)
    string(REPLACE "-" "\\-" ${dir} "${${dir}}")
    string(REPLACE "/" "/\\:\\%" ${dir} "${${dir}}")
  endforeach()
endif()

file(READ "${fwgt_source}" text)
string(REPLACE "/usr/local/share/doc/fwgt" "${docdir}" text "${text}")
# The program's own path only: a list of places to look for it keeps /usr/local/bin.
string(REPLACE "/usr/local/bin/fwgt" "${bindir}/fwgt" text "${text}")

# A staged copy of its own for every install root, so that two installs running side by side
# (the tests install and package at once) never write one file.
string(MD5 root "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(staged "${fwgt_stage}/${root}/${name}")
file(WRITE "${staged}" "${text}")
file(INSTALL DESTINATION "${destination}" TYPE FILE FILES "${staged}")
file(REMOVE_RECURSE "${fwgt_stage}/${root}")
