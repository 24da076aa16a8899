# Kestrova's own Wine prefix, and Wine without its debug messages: sourced by every
# script that runs Windows programs or the Wine server.
export WINEPREFIX=${KESTROVA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova/wine}
export WINEDEBUG=-all

# Ends the prefix's Wine server and waits for it. A server started without a display
# (wineboot, a converter run) would otherwise serve the next programs too, which then
# find no window driver: call it before running windowed programs on a display.
end_wine_server() {
  wineserver -k 2> /dev/null || true
  wineserver -w
}
