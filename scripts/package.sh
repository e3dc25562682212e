#!/usr/bin/env bash
# Builds the Debian package: build-package/orvanta_<version>_<arch>.deb, a Release build
# installed under /usr, its library dependencies found by dpkg-shlibdeps.
# Install it with: sudo apt install ./build-package/orvanta_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVANTA_BUILD_TESTS=OFF -DORVANTA_BUILD_BENCH=OFF "$@"
cmake --build build-package
rm -f build-package/*.deb
(cd build-package && cpack -G DEB)
ls build-package/*.deb
