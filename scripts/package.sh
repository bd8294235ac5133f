#!/usr/bin/env bash
# Makes the Debian package as Debian builds one: the program compiled in build-deb/ with the
# flags dpkg-buildflags gives a package that asks for every hardening feature, linked with
# the shared C++ runtime Debian ships, then packed by cpack.
#   scripts/package.sh        makes build-deb/fwgt_<version>_<arch>.deb
#   scripts/package.sh DIR    puts the package in DIR instead
# The maintainer comes from DEBFULLNAME and DEBEMAIL, as for Debian's own tools. With
# FWGT_WERROR=ON (the tests, CI) a compiler warning fails the build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/build-deb}")"
cd "$root"
scripts/deps.sh --package
build=build-deb

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: they go with the compiler's flags, as debhelper puts them.
CXXFLAGS="$CXXFLAGS $CPPFLAGS"
case "$(dpkg-architecture -qDEB_HOST_ARCH_CPU)" in
  amd64 | i386)
    # Control-flow protection (CET), which dpkg-buildflags adds from Debian 13 on.
    [[ " $CXXFLAGS " == *" -fcf-protection"* ]] || CXXFLAGS+=" -fcf-protection"
    # Debian 12's C start files carry no CET marking, so the linker would drop the program's.
    # Their code only calls and returns, which the shadow stack checks; the one place an
    # indirect branch reaches them, the loader's call of _init and _fini, which have no landing
    # pad, goes to the program's own pair instead (src/main.cpp), so the marking is true.
    LDFLAGS+=" -Wl,-z,ibt,-z,shstk -Wl,-init=fwgt_loader_init,-fini=fwgt_loader_fini"
    ;;
esac

mkdir -p "$build"
# The tests make packages from here at the same time: one build at a time.
exec 9>"$build/.lock"
flock 9
# Only the program is built: cpack's install then builds nothing more (the tests, the bench).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DFWGT_WERROR="${FWGT_WERROR:-OFF}" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" --target fwgt -j"$(nproc)"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
