# Kestrova's own Wine prefix, and Wine without its debug messages: sourced by every
# script that runs Windows programs or the Wine server.
export WINEPREFIX=${KESTROVA_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrova/wine}
export WINEDEBUG=-all
