#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Tests that need a display get
# the virtual one started here; end-to-end tests start their own desktop session.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --parallel 2 --timeout 300
