#!/usr/bin/env bash
# Runs the main job from a built tree: the console walk-through of the control.
set -euo pipefail
build=${1:-build/release}
"$build/demo/tamlor_walkthrough"
