#!/usr/bin/env bash
# Runs the main job from a built tree: the sample business form. Where there is no display the
# form fills itself with sample values, renders offscreen to PNG files and says where they are;
# `--screenshot [file]` does the same on purpose. The order lines come from an SQLite file in the
# build tree.
set -euo pipefail
build=${1:-build/release}
shift $(( $# > 0 ? 1 : 0 ))
form="$build/demo/form/tamlor_form"
database="$build/tamlor-orders.sqlite"
screenshot="$build/tamlor-form.png"
# DEMO=quick: the Qt Quick form, with its own database and picture.
if [ "${DEMO:-widgets}" = "quick" ]; then
  form="$build/demo/quick/tamlor_quick_form"
  database="$build/tamlor-quick-orders.sqlite"
  screenshot="$build/tamlor-quick-form.png"
fi
if [ -x "$form" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
    set -- --screenshot
  fi
  # A screenshot without a file of its own goes into the build tree, not the working folder.
  args=()
  while [ $# -gt 0 ]; do
    args+=("$1")
    if [ "$1" = "--screenshot" ] && { [ $# -eq 1 ] || [ "${2#-}" != "$2" ]; }; then
      args+=("$screenshot")
    fi
    shift
  done
  # The order lines' database is made in the build tree on the first run; the form run by hand
  # keeps it in the user's data folder.
  exec "$form" --database "$database" "${args[@]}"
fi
echo "demo: the Qt form is not built (Qt 6 was not found); running the console walk-through instead" >&2
exec "$build/demo/tamlor_walkthrough"
