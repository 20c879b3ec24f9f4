#!/usr/bin/env bash
# Builds the browser package: the code-page tables and the behaviour tables from the native tree
# (where ICU and the C++ tables are), the engine with emscripten, then the npm package in
# <web>/tamlor/ and the sample form beside it in <web>/demo/.
#     scripts/web.sh RELEASE_TREE WEB_TREE JOBS
set -euo pipefail
cd "$(dirname "$0")/.."
release=$1
web=$2
jobs=${3:-2}

cmake -S . -B "$release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$release" -j "$jobs" --target tamlor_web_codepage_tables tamlor_web_tables

# Debian's emcc runs its JavaScript tools with Debian's node modules and its own frozen cache.
export NODE_PATH=/usr/share/nodejs
unset EM_CACHE
data=$(realpath "$release")/web-generated/GeneratedCodePagesBrowser.cpp
if ! grep -qs "TAMLOR_CODE_PAGE_DATA:FILEPATH=$data" "$web/cmake/CMakeCache.txt"; then
  emcmake cmake -S web -B "$web/cmake" -DCMAKE_BUILD_TYPE=Release -DTAMLOR_CODE_PAGE_DATA="$data" >/dev/null
fi
cmake --build "$web/cmake" -j "$jobs"

package=$web/tamlor
rm -rf "$package" "$web/demo"
mkdir -p "$package" "$web/demo"
cp web/package/package.json LICENSE "$package/"
# The package's JavaScript and the engine's loader that emscripten writes, as one minified module
# (esbuild, from web/package-lock.json): what a page loads of it besides the .wasm.
bash scripts/web-deps.sh "$web/node"
staged=$web/js-staged
rm -rf "$staged"
cp -r web/js "$staged"
cp "$web/cmake/tamlor-engine.mjs" "$staged/"
"$web/node/node_modules/.bin/esbuild" "$staged/index.mjs" --bundle --format=esm --minify --log-level=warning \
  --outfile="$package/index.mjs"
cp web/js/index.d.ts web/js/tamlor.css "$package/"
cp "$web/cmake/tamlor-engine.wasm" "$release"/web-generated/codepages/*.bin "$package/"
cp web/demo/* "$web/demo/"
cp "$release/web-generated/tables.json" "$web/tables.json"
echo "web: the package is in $package, the sample form in $web/demo/index.html"
