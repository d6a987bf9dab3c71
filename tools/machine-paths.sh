#!/usr/bin/env bash
# Where this Debian machine keeps what the Windows build and its tests use from its packages, in one place,
# so that a machine where one differs is told so at once, with the package to install, rather than half an
# hour into a build or deep in a test. Sourced: machine_paths[NAME] is each path, and
# `check_machine_paths [NAME...]` fails naming every one missing (all of them when no name is given).
# Run: `machine-paths.sh --check [NAME...]` does the same; `machine-paths.sh --cmake-args` checks and prints
# the -D arguments that the `windows` preset takes from this machine, one a line.

# The build machine's multiarch folder, under /usr/lib, where Debian puts its Qt and Wine's libraries.
machine_multiarch=$(dpkg-architecture -qDEB_BUILD_MULTIARCH 2>/dev/null || gcc -print-multiarch 2>/dev/null ||
  true)

declare -gA machine_paths=() machine_path_markers=() machine_path_packages=()
# machine_path NAME PATH MARKER PACKAGE: MARKER is the file in PATH that shows it is the one meant, not merely
# a folder of that name; with no MARKER, PATH is a program.
machine_path() { machine_paths[$1]=$2 machine_path_markers[$1]=$3 machine_path_packages[$1]=$4; }
machine_path wine_loader /usr/lib/wine/wine64 "" wine64
machine_path wine_server /usr/lib/wine/wineserver64 "" wine64
machine_path wine_dlls "/usr/lib/$machine_multiarch/wine/x86_64-windows" apisetschema.dll libwine
machine_path qt_host /usr bin/qtpaths6 qt6-base-dev
machine_path qt_cmake_dir "/usr/lib/$machine_multiarch/cmake" Qt6/Qt6Config.cmake qt6-base-dev
machine_path googletest_source /usr/src/googletest CMakeLists.txt googletest

check_machine_paths() {
  local name path missing=0
  (($# > 0)) || set -- "${!machine_paths[@]}"
  if [ -z "$machine_multiarch" ]; then
    echo "$(basename "$0"): cannot tell this machine's multiarch folder: dpkg-architecture (Debian package" \
      "dpkg-dev) is missing" >&2
    return 1
  fi
  for name in "$@"; do
    [[ -v machine_paths[$name] ]] || { echo "$(basename "$0"): no machine path named '$name'" >&2; return 2; }
    path=${machine_paths[$name]}
    if [ -n "${machine_path_markers[$name]}" ]; then
      path+=/${machine_path_markers[$name]}
      [ -f "$path" ] && continue
    elif [ -f "$path" ] && [ -x "$path" ]; then
      continue
    fi
    echo "$(basename "$0"): this machine has no $path (Debian package ${machine_path_packages[$name]})" >&2
    missing=1
  done
  if ((missing)); then
    echo "$(basename "$0"): \`tools/install-deps build test windows\` installs them" >&2
  fi
  return "$missing"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  case ${1:-} in
    --check)
      shift
      check_machine_paths "$@"
      ;;
    --cmake-args)
      check_machine_paths wine_loader qt_host qt_cmake_dir googletest_source
      echo "-DCMAKE_CROSSCOMPILING_EMULATOR=${machine_paths[wine_loader]}"
      echo "-DQT_HOST_PATH=${machine_paths[qt_host]}"
      echo "-DQT_HOST_PATH_CMAKE_DIR=${machine_paths[qt_cmake_dir]}"
      echo "-DDOUBLONIX_GOOGLETEST_SOURCE=${machine_paths[googletest_source]}"
      ;;
    *)
      echo "usage: machine-paths.sh --check [NAME...] | --cmake-args (names: ${!machine_paths[*]})" >&2
      exit 2
      ;;
  esac
fi
