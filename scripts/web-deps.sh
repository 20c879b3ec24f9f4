#!/usr/bin/env bash
# Installs the browser tests' and benchmark's npm packages (web/package-lock.json) into a folder
# of the build tree; does nothing when that folder already holds what the lockfile says.
#     scripts/web-deps.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
folder=$1
mkdir -p "$folder"
if cmp -s web/package-lock.json "$folder/package-lock.json" && [ -d "$folder/node_modules" ]; then
  exit 0
fi
cp web/package.json web/package-lock.json "$folder/"
(cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
