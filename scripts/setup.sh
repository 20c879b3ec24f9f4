#!/usr/bin/env bash
# Installs what the build, the tests and the demo form need on a fresh Debian 12 machine.
# Installs only packages that are missing; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libicu-dev
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  nlohmann-json3-dev
  qt6-base-dev libgl-dev libqt6sql6-sqlite
  qt6-tools-dev libqt6opengl6-dev designer-qt6 qt6-translations-l10n
  qt6-declarative-dev qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qttest
  fonts-nanum-coding fonts-nanum
  xvfb xauth
  emscripten chromium
  fcitx5 fcitx5-hangul fcitx5-frontend-qt6 xdotool at-spi2-core python3-pyatspi
  faketime libfaketime
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

# The browser build's tests and benchmark run on Node.js with npm; a machine that has them from
# elsewhere keeps its own (Debian's npm would replace that Node.js).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
# Another apt run (a second build, the machine's own updates) holds the lock for a while: wait for it.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${as_root[@]}" apt-get "${wait_for_lock[@]}" update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get "${wait_for_lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
