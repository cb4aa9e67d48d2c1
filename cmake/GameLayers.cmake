# The game folders as a stack. A folder may include and link only the folders listed for it, all of
# them below it; platform/ sees none of the game. Used by the top-level build (link check at
# configure time) and by CheckIncludes.cmake (include check at build time).
set(PARKYARD_GAME_FOLDERS core services vehicle props ai gameplay menu scenes devtools app tools)
set(PARKYARD_BELOW_platform "")
set(PARKYARD_BELOW_core "")
set(PARKYARD_BELOW_services core)
set(PARKYARD_BELOW_vehicle core services)
# The props sit beside the cars, not on them: a barrier or a lamp needs no car type.
set(PARKYARD_BELOW_props core services)
set(PARKYARD_BELOW_ai core services vehicle props)
# The run and the menu are siblings: they meet only through core's hand-over values.
set(PARKYARD_BELOW_gameplay core services vehicle props ai)
set(PARKYARD_BELOW_menu core services vehicle props ai)
set(PARKYARD_CHECKED_FOLDERS platform core services vehicle props ai gameplay menu)
