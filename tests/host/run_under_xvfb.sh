#!/usr/bin/env bash
# Runs a command on a virtual display; exit 77 (ctest: skipped) when Xvfb is not installed.
if ! command -v xvfb-run >/dev/null || ! command -v Xvfb >/dev/null; then
  echo "skipped: Xvfb is not installed (scripts/setup installs it)"
  exit 77
fi
exec xvfb-run -a "$@"
