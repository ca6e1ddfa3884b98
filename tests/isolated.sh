#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs one test process with a settings store, configuration folder and runtime
# folder of its own, so tests of one program can run side by side.
#   isolated.sh [VAR=value...] program [arguments...]
home=$(mktemp -d "${TMPDIR:-/tmp}/dimen-test.XXXXXX") || exit 1
mkdir -m 700 "$home/run"
XDG_CONFIG_HOME="$home"
XDG_RUNTIME_DIR="$home/run"
DIMEN_SETTINGS_FILE="$home/settings.ini"
export XDG_CONFIG_HOME XDG_RUNTIME_DIR DIMEN_SETTINGS_FILE
env "$@"
status=$?
rm -rf "$home"
exit $status
