#!/usr/bin/env bash
# Sourced by the test commands: every test runs headless, in a private
# runtime folder, and nothing a test does may reach the user's own settings.
RUNTIME_DIR=$(mktemp -d)
CONFIG_DIR=$(mktemp -d)
CACHE_DIR=$(mktemp -d)
trap 'rm -rf "$RUNTIME_DIR" "$CONFIG_DIR" "$CACHE_DIR"' EXIT
chmod 700 "$RUNTIME_DIR"

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
export XDG_RUNTIME_DIR="$RUNTIME_DIR"
export XDG_CONFIG_HOME="$CONFIG_DIR"
# The office profile the program keeps between runs lives here.
export XDG_CACHE_HOME="$CACHE_DIR"
