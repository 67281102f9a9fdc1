# Wine as the Windows build's tests run it; sourced by scripts/build-windows and wine_program.sh.

# No debugging output, and none of Wine's offers to install .NET or a browser engine, nor menu
# entries of the programs it runs.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="

# Starts the prefix's Wine server and runs its first process before the tests start together:
# many processes starting the server at once leave one of them hanging at its exit.
wine_start_server() {
  wineserver -p
  wine cmd.exe /c exit >/dev/null 2>&1 || true
}
